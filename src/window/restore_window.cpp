#include "deck/load_card_data.h"
#include "platform/end_system.h"
#include "platform/file_identity.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "settings/view_settings_file.h"
#include "settings/view_settings_format.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/list_mode.h"
#include "window/selector.h"
#include "window/window_placement.h"

#include <QCloseEvent>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>
#include <utility>

namespace {
// A frame as large as the outer size still leaves a window of a pixel: a window of no
// pixels is never shown.
QSize innerSizeWithin(QSize outer, QSize frame) { return (outer - frame).expandedTo({1, 1}); }

void resetMarks(CardDeck &deck) {
    for (CardRecord &card : deck.cards)
        card.checkState = {Unset, Unset};
}
} // namespace

void frmCard::RestoreWindow(const std::optional<ViewFileContents> &viewFile) {
    setDefaultLook();
    const QString viewPath = viewSettingsPath(deck.dataFileName);
    const bool cardFileItself = isCardFileItself(viewPath, deck.dataFileName);
    const std::optional<SelectorIndexes> indexes =
        viewFile ? ReadViewSettings(*viewFile) : std::nullopt;
    applyLookRead();
    if (indexes && restoreView(*indexes))
        return;
    // Looked at by the name's own bytes, which need not be UTF-8.
    viewFileNeedsBackup = !cardFileItself && fileIdentity(viewPath).has_value();
    fallBackToDefaultView();
}

void frmCard::setDefaultLook() {
    fg->setColumnWidthPixels(0, twipsToPixels(1900));
    fg->setColumnWidthPixels(1, twipsToPixels(1600));
    fg->setColumnWidthPixels(2, 0);
    setOuterSizeTwips(10000, 4000);
    move(twipsToPixels(defaultWindowLeft), twipsToPixels(defaultWindowTop));
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(palette);
    setFontKeepingName(Text1, QFont(proportionalGothicFontName, 12));
    setDefaultListColours(deck);
    setFontKeepingName(fg, QFont(proportionalGothicFontName, 11));
    state.searchKey.clear();
    setWindowState(Qt::WindowNoState);
    state.savedColumn = 0;
    state.sortOrder = 0;
    state.savedRow.assign(deck.GroupTable.size(), 0);
    resetMarks(deck);
}

bool frmCard::restoreView(const SelectorIndexes &indexes) {
    ComboSet();
    Combo1->selectText(deck.GroupTable.first());
    Combo2->selectIndex(0);
    Combo1->selectIndex(
        indexes.groupSelectorIndex > deck.lastGroupIndex() ? 0 : indexes.groupSelectorIndex);
    if (indexes.stepFilterIndex > lastStepFilterIndex)
        return false;
    Combo2->selectIndex(indexes.stepFilterIndex);

    {
        const QuietRebuild quiet(state.listMode);
        state.startupDone = false;
        const int remembered = savedRowOfSelection();
        fg->setCurrentCell(remembered < fg->rowCount() ? remembered : 0, state.savedColumn);
        RefreshList();
        state.startupDone = true;
        fg->setFirstVisibleRow(std::max(fg->currentRow() - 1, 0));
        fg->setFirstVisibleColumn(fg->currentColumn());
    }
    // From here on an empty list is told.
    state.listMode = normalListMode;
    ShowCard();
    return true;
}

void frmCard::fallBackToDefaultView() {
    // A restore that failed past its first steps has filled the selectors already.
    if (Combo1->count() == 0)
        ComboSet();
    Combo1->selectText(deck.GroupTable.first());
    Combo2->selectText(markedOnlyEntryNames[Unset]);
    Combo1->selectIndex(0);
    Combo2->selectIndex(0);
    std::fill(state.savedRow.begin(), state.savedRow.end(), 0);
    resetMarks(deck);
    unplacedMarks.clear();

    {
        const QuietRebuild quiet(state.listMode);
        state.startupDone = false;
        fg->setCurrentCell(state.savedRow[0], state.savedColumn);
        RefreshList();
        state.startupDone = true;
        fg->setFirstVisibleRow(0);
        fg->setFirstVisibleColumn(fg->currentColumn());
    }
    state.listMode = normalListMode;
    ShowCard();
}

void frmCard::closeEvent(QCloseEvent *event) {
    // Ending does not return; the window stays only when the user chose to keep it.
    event->ignore();
    ExitProgram();
}

void frmCard::ExitProgram() {
    const QStringList failures = saveView();
    if (failures.isEmpty() || endWithoutSaving(failures))
        EndSystem();
}

QRect frmCard::outerGeometryTwips() const {
    QRect frame = frameGeometry();
    // Until the frame has been taken off, the window stands for the outer size it was given.
    if (outerSizeToFit && size() == outerSizeToFit->inner)
        frame.setSize(outerSizeToFit->outer);
    return {pixelsToTwips(frame.x()), pixelsToTwips(frame.y()), pixelsToTwips(frame.width()),
            pixelsToTwips(frame.height())};
}

void frmCard::setOuterSizeTwips(int width, int height) {
    // The frame's own size is what the window manager adds around the inner area.
    // A size typed with a few zeros too many must not become a window, and a backing store,
    // larger than all the screens together; one typed with too few must still be a window
    // that can be seen and taken by its title bar.
    const QSize smallest(twipsToPixels(smallestWindowWidth), twipsToPixels(smallestWindowHeight));
    const QSize outer = QSize(twipsToPixels(width), twipsToPixels(height))
                            .expandedTo(smallest)
                            .boundedTo(screen()->availableVirtualGeometry().size());
    // A file may give the same size many times over: taking it again would lay out again.
    const bool toFit = outerSizeToFit && size() == outerSizeToFit->inner;
    if (toFit ? outerSizeToFit->outer == outer : isVisible() && frameGeometry().size() == outer)
        return;
    const QSize frame = frameGeometry().size() - geometry().size();
    resize(innerSizeWithin(outer, frame));
    outerSizeToFit.reset();
    if (!isVisible())
        outerSizeToFit = {outer, size()};
}

void frmCard::fitOuterSize() {
    if (!outerSizeToFit || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    // Once the window has been resized by other means, there is nothing left to fit.
    if (size() != outerSizeToFit->inner) {
        outerSizeToFit.reset();
        return;
    }
    const QSize frame = frameGeometry().size() - geometry().size();
    if (frame.width() <= 0 && frame.height() <= 0)
        return;
    resize(innerSizeWithin(std::exchange(outerSizeToFit, std::nullopt)->outer, frame));
}
