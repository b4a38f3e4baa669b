#pragma once

#include "deck/card_deck.h"
#include "session/window_state.h"
#include "settings/mark_merge.h"
#include "settings/view_file_read.h"
#include "settings/view_settings.h"
#include "window/card_text.h"
#include "window/mark_rule.h"
#include "window/saved_window_rule.h"
#include "window/sorted_order.h"
#include "window/step_rule.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>

// The place of the list's cursor: row and column, and the group selector entry whose list it
// is (its remembered row is kept by entry).
struct ListCursor {
    int row = 0;
    int column = 0;
    int groupEntry = 0;
};

// What the display shows of the card under the cursor.
struct CardOnShow {
    int column = 0; // the list column the cursor is to stand on
    int side = questionSide;
    bool fullCard = false;
    QString text;
};

// The selectors' entries a view settings file gives.
struct SelectorIndexes {
    int groupSelectorIndex = 0;
    int stepFilterIndex = 0;
};

// A check press on the list: the side it marked and the colour its cell takes.
struct CheckPressed {
    int column = 0;
    int side = questionSide;
    std::int32_t colour = 0;
};

// The parts of a font a view settings file gives; a part it does not give stays as the
// control has it.
struct FontRead {
    std::optional<QString> name;
    std::optional<int> pointSize;
    std::optional<bool> bold;
    std::optional<bool> italic;
};

// The window state, fonts and display colours a view settings file gives, taken once the
// whole file is read: each change is a round trip to the window system or a pass over the
// controls, and a file may change them on every line.
struct LookRead {
    std::optional<WindowShowState> windowState;
    std::optional<FontRead> textFont;
    std::optional<FontRead> listFont;
    std::optional<std::int32_t> textBackColour;
    std::optional<std::int32_t> textForeColour;
};

// What the window system and the controls show at a save, which the session does not hold.
struct WindowSeen {
    std::optional<WindowShowState> reportedState;
    bool maximisedReported = false;
    SavedGeometry outer;
    bool positionKnown = true;
    int currentColumn = -1; // -1 for an empty list
    int groupSelectorIndex = 0;
    int stepFilterIndex = 0;
};

// One study run on one deck: the deck, the window state, the list orders, the marks beyond
// the loaded cards, whether the view file is to be kept before it is replaced and the look a
// view file gave; and the decisions of the study flow over plain values, which the window
// asks for and shows.
class StudySession {
public:
    explicit StudySession(CardDeck deck = {});

    CardDeck &deck() { return deck_; }
    const CardDeck &deck() const { return deck_; }
    WindowState &state() { return state_; }
    const WindowState &state() const { return state_; }
    // The deck's list orders, made on first need and kept while the deck is loaded.
    SortedOrders &sortedOrders() { return sortedOrders_; }
    // Marks the view settings file holds for cards beyond the loaded ones (the card file has
    // shrunk), by card and side: every save writes them back after the deck's own, so one run
    // on fewer cards erases none.
    const MarkMap &unplacedMarks() const { return unplacedMarks_; }
    // A view settings file that existed but could not be restored is kept as a backup before
    // the first save replaces it.
    bool viewFileNeedsBackup() const { return viewFileNeedsBackup_; }
    void setViewFileNeedsBackup(bool needed) { viewFileNeedsBackup_ = needed; }

    // The display (session_display.cpp). The card under the cursor, `record`, is shown: a
    // card the cursor has moved to shows its prompt, and the same card shown again reveals
    // its other side; a second reveal shows the prompt again.
    CardOnShow showCard(ListCursor cursor, int record);
    // The caption for the card under the cursor, or for an empty list when `record` is none.
    QString caption(const CaptionContext &context, std::optional<int> record, int column) const;
    // The list row a group entry's list of `rowCount` rows starts at: the row it remembers, or
    // the first when the list is shorter now.
    int rememberedRow(int groupEntry, int rowCount);

    // Steps and marks (session_steps.cpp). A step shows the card under the cursor: a prompt
    // on show is revealed where it stands, a full card moves on by the step filter.
    template <typename RecordOfRow>
    int rowOfStep(const QString &stepFilter, ListCursor cursor, int direction, int rowCount,
                  RecordOfRow recordOfRow) const;
    // A check press on the cell of `record` at `column` (columnOfCheckPress: the column a
    // press marks), whose colour is `cellColour`; nothing for a cell in no list colour.
    std::optional<CheckPressed> pressCheck(int record, int column, std::int32_t cellColour);
    int nextGroupEntry(int entry) const;
    int previousGroupEntry(int entry) const;
    static int nextStepFilterEntry(int entry);

    // Restoring (session_restore.cpp). The state before a view file is read: no marks, the
    // first row of every entry, the read order.
    void resetView();
    // Takes what a view file's value line gives but the geometry, which is the window's.
    void takeViewLine(const ViewLine &line, SelectorIndexes &indexes);
    // The look the lines taken since the last call gave.
    LookRead takeLookRead() { return std::exchange(lookRead_, {}); }
    // The selectors a restore gives: a group entry the deck no longer has lists the first; a
    // step filter entry that never existed gives none, and the restore fails.
    struct RestoredSelectors {
        int groupEntry = 0;
        std::optional<int> stepFilterEntry;
    };
    RestoredSelectors restoredSelectors(const SelectorIndexes &read) const;
    // The default view after a restore that failed: every row and mark taken back.
    void resetToDefaultView();
    // A save found another run's view file: its marks are taken for every side not in
    // `setHere`. Returns whether the deck's marks may have changed.
    bool takeMarksWrittenElsewhere(const ViewFileRead &read, const std::set<MarkPlace> &setHere);

    // Saving (session_save.cpp): what the view file is to hold, but for the display's fonts
    // and colours, which the window reads from its controls.
    ViewSettings viewToSave(const WindowSeen &seen) const;

private:
    int &savedRowOf(int groupEntry);
    // The marks of the deck and beyond it become `marks`.
    void setMarks(const MarkMap &marks);
    void placeMark(const MarkPlace &place, int mark);

    CardDeck deck_;
    WindowState state_;
    SortedOrders sortedOrders_;
    MarkMap unplacedMarks_;
    bool viewFileNeedsBackup_ = false;
    LookRead lookRead_;
};

template <typename RecordOfRow>
int StudySession::rowOfStep(const QString &stepFilter, ListCursor cursor, int direction,
                            int rowCount, RecordOfRow recordOfRow) const {
    if (state_.questionShown)
        return cursor.row;
    const int side = sideOfColumn(cursor.column);
    return rowAfterStep(
        stepFilterOf(stepFilter), cursor.row, direction, rowCount,
        [this, side, &recordOfRow](int row) { return deck_.markOf(recordOfRow(row), side); });
}
