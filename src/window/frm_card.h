#pragma once

#include "platform/card_file_claim.h"
#include "session/study_session.h"
#include "settings/mark_merge.h"
#include "settings/view_file_read.h"
#include "window/card_grid_model.h"

#include <QByteArray>
#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <vector>

class CardGrid;
class FrameExtentsWatch;
class frmAbout;
class frmHelp1;
class Dialogs;
class QLabel;
class QPushButton;
class QTimer;
class QTextEdit;
class Selector;
class SettingsStore;
class WindowSystemState;

// The main window. Its study session holds the deck and the window state for the whole run
// and decides the study flow; the window's procedures, one source file per concern, read the
// controls, ask the session and show what it gives.
class frmCard final : public QMainWindow {
    Q_OBJECT
public:
    // A window on a loaded deck; RestoreWindow fills its controls from it.
    frmCard(CardDeck loaded, Dialogs &dialogs, SettingsStore &store);
    ~frmCard() override;
    // The first show takes the geometry the start-up gave as the outer frame to fit.
    void setVisible(bool visible) override;

    // Start-up: asks for the card file (unless `cardFile` names it) and loads it while the
    // window is built, then RestoreWindow restores the view on the deck. Ends the system when
    // the dialog is cancelled or the file cannot be loaded.
    static std::unique_ptr<frmCard> Load(Dialogs &dialogs, SettingsStore &store,
                                         const std::optional<QString> &cardFile = std::nullopt);

    // Restore and save (restore_window.cpp, settings/). `viewFile` is the deck's view settings
    // file as readViewSettingsFile read it.
    void RestoreWindow(const std::optional<ViewFileContents> &viewFile);
    // Applies every value of the file as its line is read; nothing when the file failed.
    std::optional<SelectorIndexes> ReadViewSettings(const ViewFileContents &file);
    // Writes the settings store values and then the view settings file; a failure is told.
    void SaveViewSettings();
    // Saves and ends the system. When the save failed, asks first: returns, the window kept
    // open, when the user chose not to end without saving.
    void ExitProgram();
    // From here on, SIGTERM, SIGHUP and SIGINT end the system as a close request does, and the
    // session manager's request to save its data saves the view (outside_ends.cpp).
    void listenForOutsideEnds();

    // The deck and the selectors (deck_controls.cpp).
    void ComboSet();
    int getRow() const;
    bool listHasCard() const;

    // The list (list_building.cpp).
    void RefreshList();
    void ApplyGroupSelection();
    void BuildGroupList();
    void BuildSearchList();
    void PositionList(std::vector<GridRow> rows);
    void SetSortOrder(SortOrder order);

    // The display and the caption (display.cpp).
    void ShowCard();
    void DisplayOnly();
    void UpdateCaption();

    // Stepping and check marks (stepping.cpp).
    void ShowAndNext();
    void ShowAndPrevious();
    void CycleCheckMark();
    void NextGroup();
    void PreviousGroup();
    void CycleStepFilter();
    // Selects the step filter's entry `index`, as its menu entry does.
    void SelectStepFilter(int index);
    void ApplyStepFilterSelection();

    // Layout, appearance and printing (layout.cpp, appearance.cpp).
    void LayoutWindow();
    void ChooseDisplayFont();
    void ChooseListFont();
    void ChooseDisplayTextColour();
    void ChooseDisplayBackColour();
    void ChooseListColour(std::int32_t CardDeck::*colour);
    void PrintWindow();

    // Commands and keys (commands.cpp).
    void HandleWindowKey(int key);
    void HandleListKey(int key, Qt::KeyboardModifiers modifiers);
    void MinimiseWindow();
    void ShowHelpWindow();
    void ShowVersionWindow();
    // Opens the first menu, as F10 does on the desktop: from there the arrows and Return
    // reach every entry, and Esc goes back.
    void OpenMenuBar();

    // The run's deck, state and study flow.
    StudySession &session() { return study; }
    const StudySession &session() const { return study; }

protected:
    // A close request saves the view and ends the system at once, or asks first when the
    // save failed.
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void createMenus();
    void setDefaultLook();
    bool restoreView(const SelectorIndexes &indexes);
    void fallBackToDefaultView();
    void applyViewLine(const struct ViewLine &line, SelectorIndexes &indexes);
    void captureRestoreGeometry();
    void applyLookRead();
    struct ViewSettings gatherViewSettings();
    // The reasons the parts of a save failed, in words for the user; empty when all was written.
    QStringList saveView();
    class SaveResult saveViewFile();
    void tellSaveFailures(const QStringList &failures);
    // After failures were told: true when the user chose to end without saving.
    bool endWithoutSaving(const QStringList &failures);
    // The state and outer geometry a save writes.
    struct WindowSeen windowSeen();
    // The marks kept on disk as the user works, and beside another run on the same card file
    // (view_save.cpp, marks_elsewhere.cpp).
    void keepMarksOnDisk();
    void noteMarkSet(int record, int side);
    void saveChangedMarks();
    void noteViewFileWritten(const QByteArray &bytes);
    void takeMarksWrittenElsewhere(const QString &path);
    void showMarksOfDeck();
    QRect outerGeometryTwips() const;
    // The frame around the window in the state it is in; noteFrame keeps the one it has now.
    QMargins frameNow() const;
    void noteFrame();
    void setOuterSizeTwips(int width, int height);
    // Moves the window there, or as near as keeps it on a screen (window_placement.h): a
    // place on a screen that is gone, or one typed by hand, must not open the window where no
    // one sees it, nor hand the toolkit coordinates whose sums leave the range of an int.
    void moveReachable(QPoint wanted);
    void fitOuterSize();

    void showNoCard();
    void stepThroughList(int direction);
    void moveCursorByStepFilter(int direction);
    // Selects entry 0 after an empty result, unless that is already what failed.
    void fallBackToEntryZero();
    // Keeps a selection in a selector that lost the focus without one.
    void selectorGotFocus(Selector *selector);
    void selectorLostFocus(Selector *selector);

    StudySession study;
    // The controls, each named as its object name says (tests find them by it).
    Selector *Combo1;
    Selector *Combo2;
    CardGrid *fg;
    QTextEdit *Text1;
    QPushButton *cmdBack;
    QPushButton *disp;
    QPushButton *cmdAdvance;
    QPushButton *cmdCheck;
    QLabel *Label1;
    Dialogs &dialogs;
    SettingsStore &store;
    // The help windows, each built on first use and at most once.
    QPointer<frmHelp1> help;
    QPointer<frmAbout> about;
    WindowSystemState *windowSystem;
    bool fallingBackToEntryZero = false;
    // The outer frame, in pixels, that the window was first shown with: where and as large as
    // the start-up placed it. The window manager's frame is known only once it has framed the
    // window, so the inner area is fitted to it when the window first stands framed in the
    // normal state: at once, or when a window first shown maximised or minimised is first
    // restored. Kept until the fitted window is next maximised or minimised.
    struct OuterFit {
        QRect outer;
        QList<QSize> innerSizes; // the size it was shown with, and each size fitted to
        std::optional<QMargins> fittedTo;
        bool toMaximisedFrame = false;
    };
    std::optional<OuterFit> outerToFit;
    // The frames the window manager drew around the window normal and maximised, as last seen.
    std::optional<QMargins> normalFrame;
    std::optional<QMargins> maximisedFrame;
    std::unique_ptr<FrameExtentsWatch> frameWatch;
    bool shownBefore = false;
    // This run's hold on the card file, which tells a later run on it that this one is there.
    CardFileClaim cardFileClaim;
    // A change of mark is saved once the marks have stood still for a moment: one save for a
    // burst of presses. A failure is told once, and again only after a save has succeeded.
    QTimer *marksSave = nullptr;
    bool marksSaveFailureTold = false;
    // The sides this run set since it last read or wrote the view file, and the file's bytes
    // then (nothing when there was none): a save that finds other bytes on disk takes the
    // other run's marks for every other side.
    std::set<MarkPlace> marksSetHere;
    std::optional<QByteArray> viewFileBytes;

    // Another card file in the same window, and one window for each card file
    // (open_card_file.cpp, card_file_drop.cpp). takeDeck replaces the run's state with a
    // loaded deck's; OpenCardFile saves the view and opens the file as the start-up does.
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void OpenCardFile(const QString &cardFile);
    void takeDeck(CardDeck loaded, CardFileClaim claim,
                  const std::optional<ViewFileContents> &viewFile);
    void raiseForLaterStart(const QByteArray &activationToken);
    std::unique_ptr<class RaiseListener> raiseListener;
};
