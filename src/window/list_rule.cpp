#include "window/list_rule.h"

#include "deck/load_card_data.h"
#include "window/search_rule.h"

#include <algorithm>

namespace {

// Runs `visit(record)` for the records from `from` to before `to` in the list's order: the
// record order, or a column's order, which is the same as sorting the list once it is built.
template <typename Visit>
void forEachInListOrder(SortedOrders &orders, const CardDeck &deck, SortOrder sortOrder, int from,
                        int to, Visit visit) {
    if (const std::optional<int> column = columnOfSortOrder(sortOrder)) {
        // A row reads a card's first 32 bytes: its marks, its line and where its first fields
        // stand.
        const auto fetch = [&deck](int record) {
            const auto *card = reinterpret_cast<const char *>(&deck.card(record));
            __builtin_prefetch(card);
            __builtin_prefetch(card + 31);
        };
        orders.of(deck, *column).forEachOf(from, to, visit, fetch);
        return;
    }
    for (int record = from; record < to; ++record)
        visit(record);
}
} // namespace

GroupListing groupListing(const CardDeck &deck, const QString &entry, int entryIndex, int side) {
    return {
        .groupIndex = entryIndex,
        .sameNamedEntries =
            static_cast<int>(std::count(deck.GroupTable.cbegin(), deck.GroupTable.cend(), entry)),
        .markedState = markOfEntry(entry),
        .side = side,
        .allCards = entry == allCardsEntryName,
    };
}

int rowsOfCard(const CardRecord &card, const GroupListing &listing) {
    int rows = card.groupIndex == listing.groupIndex ? listing.sameNamedEntries : 0;
    if (listing.markedState >= 0 && card.markOf(listing.side) == listing.markedState)
        ++rows;
    if (listing.allCards)
        ++rows;
    return rows;
}

void AddListRow(std::vector<GridRow> &rows, const CardDeck &deck, int record) {
    const CardRecord &card = deck.card(record);
    const std::array<std::int32_t, 3> colours = deck.markColours();
    GridRow &row = rows.emplace_back();
    row.text[0] = card.question1();
    row.text[1] = card.answer1();
    row.record = record;
    row.colour[0] = colours[static_cast<size_t>(card.markOf(questionSide))];
    row.colour[1] = colours[static_cast<size_t>(card.markOf(answerSide))];
}

std::vector<GridRow> groupListRows(const CardDeck &deck, SortedOrders &orders, SortOrder sortOrder,
                                   const GroupListing &listing) {
    std::vector<GridRow> rows;
    if (listing.allCards)
        rows.reserve(deck.cards.size());
    // A group alone lists only its own cards, which stand together: no need to look at others.
    const auto [from, to] = listing.markedState < 0 && !listing.allCards
                                ? deck.recordsOfGroup(listing.groupIndex)
                                : std::pair{0, deck.lastRecordIndex() + 1};
    forEachInListOrder(orders, deck, sortOrder, from, to, [&](int record) {
        for (int k = rowsOfCard(deck.card(record), listing); k > 0; --k)
            AddListRow(rows, deck, record);
    });
    return rows;
}

std::vector<GridRow> searchListRows(const CardDeck &deck, SortedOrders &orders, SortOrder sortOrder,
                                    const QString &key) {
    std::vector<GridRow> rows;
    forEachInListOrder(orders, deck, sortOrder, 0, deck.lastRecordIndex() + 1, [&](int record) {
        const CardRecord &card = deck.card(record);
        if (key.isEmpty() || MatchesSearchKey(card.question1View(), card.answer1View(), key))
            AddListRow(rows, deck, record);
    });
    return rows;
}
