#pragma once

#include "deck/card_deck.h"
#include "window/grid_row.h"
#include "window/sorted_order.h"

#include <QString>

#include <vector>

// What a group selector entry lists. A card of the entry's own group has one row for every
// group table entry that bears the entry's name; a marked-only entry adds a row for every card
// whose `side` is in its check state, and "全表示" one for every card.
struct GroupListing {
    int groupIndex = 0;
    int sameNamedEntries = 0;
    int markedState = -1; // -1: not a marked-only entry
    int side = questionSide;
    bool allCards = false;
};
GroupListing groupListing(const CardDeck &deck, const QString &entry, int entryIndex, int side);
int rowsOfCard(const CardRecord &card, const GroupListing &listing);

// Appends the row of a record: its question and answer, and the list colours of its marks.
void AddListRow(std::vector<GridRow> &rows, const CardDeck &deck, int record);

// The rows of a list in `sortOrder`; the rows of one card stand together.
std::vector<GridRow> groupListRows(const CardDeck &deck, SortedOrders &orders, SortOrder sortOrder,
                                   const GroupListing &listing);
// Every card that matches the search key; every card for an empty key.
std::vector<GridRow> searchListRows(const CardDeck &deck, SortedOrders &orders, SortOrder sortOrder,
                                    const QString &key);
