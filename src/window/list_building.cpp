#include "deck/load_card_data.h"
#include "platform/dialogs.h"
#include "window/card_grid.h"
#include "window/card_text.h"
#include "window/frm_card.h"
#include "window/list_mode.h"
#include "window/search_rule.h"
#include "window/selector.h"
#include "window/sorted_order.h"

#include <algorithm>

namespace {

void showNoResultMessage(Dialogs &dialogs) {
    dialogs.message(QStringLiteral("検索結果が０件です。"), QStringLiteral("検索結果"));
}

// Runs `visit(record)` for the records from `from` to before `to` in the list's order: the
// record order, or a column's order, which is the same as sorting the list once it is built.
template <typename Visit>
void forEachInListOrder(SortedOrders &orders, const CardDeck &deck, int sortOrder, int from, int to,
                        Visit visit) {
    if (sortOrder == 1 || sortOrder == 2) {
        // A row reads a card's first 32 bytes: its marks, its line and where its first fields
        // stand.
        const auto fetch = [&deck](int record) {
            const auto *card = reinterpret_cast<const char *>(&deck.cards[size_t(record)]);
            __builtin_prefetch(card);
            __builtin_prefetch(card + 31);
        };
        orders.of(deck, sortOrder - 1).forEachOf(from, to, visit, fetch);
        return;
    }
    for (int record = from; record < to; ++record)
        visit(record);
}
} // namespace

void frmCard::RefreshList() {
    if (Combo1->text() == searchEntryName)
        BuildSearchList();
    else
        BuildGroupList();
}

void frmCard::ApplyGroupSelection() {
    state.questionShown = false;
    if (state.startupDone) {
        fg->setFocus();
        RefreshList();
        fg->setFocus();
    } else {
        RefreshList();
    }
    state.previousGroupIndex = Combo1->index();
}

void frmCard::BuildGroupList() {
    const QString entry = Combo1->text();
    const int entryIndex = Combo1->index();
    // A card is listed once for every group table entry that bears the selected name.
    const auto sameNamedEntries =
        static_cast<int>(std::count(deck.GroupTable.cbegin(), deck.GroupTable.cend(), entry));
    const int markedState = markOfEntry(entry);
    const bool allCards = entry == allCardsEntryName;
    const int side = sideOfColumn(state.savedColumn);

    std::vector<GridRow> rows;
    if (allCards)
        rows.reserve(deck.cards.size());
    // A group alone lists only its own cards, which stand together: no need to look at others.
    const auto [from, to] = markedState < 0 && !allCards ? deck.recordsOfGroup(entryIndex)
                                                         : std::pair{0, deck.lastRecordIndex() + 1};
    forEachInListOrder(sortedOrders, deck, state.sortOrder, from, to, [&](int c) {
        const CardRecord &card = deck.cards[static_cast<size_t>(c)];
        int copies = card.groupIndex == entryIndex ? sameNamedEntries : 0;
        if (markedState >= 0 && card.checkState[static_cast<size_t>(side)] == markedState)
            ++copies;
        if (allCards)
            ++copies;
        for (int k = 0; k < copies; ++k)
            AddListRow(rows, c);
    });
    if (!rows.empty()) {
        PositionList(std::move(rows));
        return;
    }

    fg->clear();
    const int mode = state.listMode;
    const ListModeScope answering(state.listMode, modeAnsweringEmptyGroupList(mode));
    if (answerToEmptyGroupList(mode) == EmptyListAnswer::tellAndReturnToPrevious) {
        showNoResultMessage(dialogs);
        Combo1->selectIndex(state.previousGroupIndex);
    } else {
        fallBackToEntryZero();
    }
}

void frmCard::BuildSearchList() {
    const QString key = asksSearchKey(state.listMode)
                            ? dialogs.input(QStringLiteral("検索キーを入力してください。"),
                                            QStringLiteral("検索"), state.searchKey)
                            : state.searchKey;
    std::vector<GridRow> rows;
    forEachInListOrder(
        sortedOrders, deck, state.sortOrder, 0, deck.lastRecordIndex() + 1, [&](int c) {
            const CardRecord &card = deck.cards[static_cast<size_t>(c)];
            if (key.isEmpty() || MatchesSearchKey(card.question1View(), card.answer1View(), key))
                AddListRow(rows, c);
        });
    if (!rows.empty()) {
        PositionList(std::move(rows));
        state.searchKey = key;
        return;
    }

    const EmptyListAnswer answer = answerToEmptySearchList(state.listMode);
    const QuietRebuild quiet(state.listMode);
    if (answer == EmptyListAnswer::tellAndReturnToPrevious) {
        showNoResultMessage(dialogs);
        Combo1->selectIndex(state.previousGroupIndex);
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

void frmCard::AddListRow(std::vector<GridRow> &rows, int record) const {
    const CardRecord &card = deck.cards[static_cast<size_t>(record)];
    const std::array<std::int32_t, 3> colours = deck.markColours();
    GridRow &row = rows.emplace_back();
    row.text[0] = card.question1();
    row.text[1] = card.answer1();
    row.record = record;
    row.colour[0] = colours[card.checkState[questionSide]];
    row.colour[1] = colours[card.checkState[answerSide]];
}

void frmCard::PositionList(std::vector<GridRow> rows) {
    const auto n = static_cast<int>(rows.size());
    // The rows come sorted by the builder, which is the same as sorting under the cursor: the
    // cursor's row number stays, and holds whichever card the sort put there.
    fg->setRows(std::move(rows));
    const int remembered = savedRowOfSelection();
    fg->setCurrentCell(remembered < n ? remembered : 0, state.savedColumn);
    ShowCard();
    fg->setFirstVisibleRow(std::max(fg->currentRow() - 1, 0));
    fg->setFirstVisibleColumn(fg->currentColumn());
}

void frmCard::SetSortOrder(int order) {
    const QuietRebuild quiet(state.listMode);
    state.sortOrder = order;
    ApplyGroupSelection();
}
