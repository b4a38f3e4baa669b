/*
 * Fills the list for the selected group entry and puts the cursor and the shown card back in
 * place. ApplyGroupSelection leads through RefreshList to a group or a search build, and both hand
 * their rows to PositionList. A build without rows goes back to the entry selected before or to
 * entry 0. The list mode decides between the two, so each build reads it before an object that
 * takes the mode by reference is made.
 */
#include "deck/load_card_data.h"
#include "platform/dialogs.h"
#include "session/list_mode.h"
#include "window/card_grid.h"
#include "window/card_text.h"
#include "window/frm_card.h"
#include "window/list_rule.h"
#include "window/selector.h"

#include <algorithm>

namespace {

void showNoResultMessage(Dialogs &dialogs) {
    dialogs.message(QStringLiteral("検索結果が０件です。"), QStringLiteral("検索結果"));
}

} // namespace

void frmCard::RefreshList() {
    if (Combo1->text() == searchEntryName)
        BuildSearchList();
    else
        BuildGroupList();
}

void frmCard::ApplyGroupSelection() {
    study.state().questionShown = false;
    if (study.state().startupDone) {
        fg->setFocus();
        RefreshList();
        fg->setFocus();
    } else {
        RefreshList();
    }
    // Noted only after the rebuild: until then it still names the entry that an empty list returns
    // to. Read from Combo1 again, it takes in a return made on the way.
    study.state().previousGroupIndex = Combo1->index();
}

void frmCard::BuildGroupList() {
    const GroupListing listing = groupListing(study.deck(), Combo1->text(), Combo1->index(),
                                              sideOfColumn(study.state().savedColumn));
    std::vector<GridRow> rows =
        groupListRows(study.deck(), study.sortedOrders(), study.state().sortOrder, listing);
    if (!rows.empty()) {
        PositionList(std::move(rows));
        return;
    }

    fg->clear();
    // The answer is chosen by the mode this list was built in, so a copy is kept from before the
    // scope object gets hold of the mode.
    const ListMode mode = study.state().listMode;
    const ListModeScope answering(study.state().listMode, modeAnsweringEmptyGroupList(mode));
    if (answerToEmptyGroupList(mode) == EmptyListAnswer::tellAndReturnToPrevious) {
        showNoResultMessage(dialogs);
        Combo1->selectIndex(study.state().previousGroupIndex);
    } else {
        fallBackToEntryZero();
    }
}

void frmCard::BuildSearchList() {
    const QString key = asksSearchKey(study.state().listMode)
                            ? dialogs.input(QStringLiteral("検索キーを入力してください。"),
                                            QStringLiteral("検索"), study.state().searchKey)
                            : study.state().searchKey;
    std::vector<GridRow> rows =
        searchListRows(study.deck(), study.sortedOrders(), study.state().sortOrder, key);
    if (!rows.empty()) {
        PositionList(std::move(rows));
        // A key is kept only once it has found something; after a search without result the
        // earlier key is still the one offered.
        study.state().searchKey = key;
        return;
    }

    const EmptyListAnswer answer = answerToEmptySearchList(study.state().listMode);
    const QuietRebuild quiet(study.state().listMode);
    if (answer == EmptyListAnswer::tellAndReturnToPrevious) {
        showNoResultMessage(dialogs);
        Combo1->selectIndex(study.state().previousGroupIndex);
    } else {
        fallBackToEntryZero();
    }
}

void frmCard::fallBackToEntryZero() {
    // When entry 0 itself lists nothing, selecting it again would never end.
    if (fallingBackToEntryZero) {
        showNoCard();
        return;
    }
    fallingBackToEntryZero = true;
    Combo1->selectIndex(0);
    fallingBackToEntryZero = false;
}

void frmCard::PositionList(std::vector<GridRow> rows) {
    // Counted before the move below empties the vector.
    const auto n = static_cast<int>(rows.size());
    // The rows come sorted by the builder, which is the same as sorting under the cursor: the
    // cursor's row number stays, and holds whichever card the sort put there.
    fg->setRows(std::move(rows));
    fg->setCurrentCell(study.rememberedRow(Combo1->index(), n), study.state().savedColumn);
    ShowCard();
    // One row above the cursor stays in view: row 7 gives 6, and row 0 stays at 0.
    fg->setFirstVisibleRow(std::max(fg->currentRow() - 1, 0));
    fg->setFirstVisibleColumn(fg->currentColumn());
}

void frmCard::SetSortOrder(SortOrder order) {
    // Stands until the whole selection has run, so the rebuild inside it falls under it too.
    const QuietRebuild quiet(study.state().listMode);
    study.state().sortOrder = order;
    ApplyGroupSelection();
}
