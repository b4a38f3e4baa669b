#pragma once

#include "deck/card_deck.h"

#include <QStringView>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// The order of the list: as the card file reads, or by the text of one list column. The view
// settings file holds it as its number; a number it does not know lists in the read order and
// is written back as it was read.
enum class SortOrder : int { readOrder = 0, byLeftColumn = 1, byRightColumn = 2 };

// The list column a sorted order follows; none for the read order.
inline std::optional<int> columnOfSortOrder(SortOrder order) {
    switch (order) {
    case SortOrder::byLeftColumn:
        return 0;
    case SortOrder::byRightColumn:
        return 1;
    default:
        return std::nullopt;
    }
}

// The list's sort comparison: texts that read as numbers compare by value and come before all
// others, which compare by character code.
struct ListSortKey {
    bool isNumber = false;
    double number = 0;
    QStringView text;
};
ListSortKey listSortKey(QStringView text);
bool sortsBefore(const ListSortKey &a, const ListSortKey &b);

// Every card in the ascending order of one list column's text; cards with equal keys keep the
// record order. A stable sort of any list built in record order is that list in this order,
// since the rows of one card stand together in it.
class ColumnOrder {
public:
    ColumnOrder(const CardDeck &deck, int column);

    // Runs `visit(record)` for each record from `from` to before `to`, in this order, and
    // `lookAhead(record)` some records before each visit: the cards of a column's order lie
    // all over memory, and fetching a card's data while earlier ones are handled saves waiting
    // for each in turn.
    template <typename Visit, typename LookAhead>
    void forEachOf(int from, int to, Visit visit, LookAhead lookAhead) const {
        const int count = to - from;
        if (count <= 0)
            return;
        // A short range is cheaper to order by rank than to look for in the whole order.
        if (static_cast<size_t>(count) * shortRangeFactor <= records.size()) {
            std::vector<int> range(static_cast<size_t>(count));
            for (int r = from; r < to; ++r)
                range[static_cast<size_t>(r - from)] = r;
            std::sort(range.begin(), range.end(), [this](int a, int b) {
                return rank[static_cast<size_t>(a)] < rank[static_cast<size_t>(b)];
            });
            for (int record : range)
                visit(record);
            return;
        }
        const size_t n = records.size();
        for (size_t i = 0; i < n; ++i) {
            if (i + lookAheadDistance < n)
                lookAhead(records[i + lookAheadDistance]);
            const int record = records[i];
            if (record >= from && record < to)
                visit(record);
        }
    }

private:
    static constexpr size_t shortRangeFactor = 16;
    static constexpr size_t lookAheadDistance = 32;
    std::vector<int> records;
    // The place of each record in `records`.
    std::vector<int> rank;
};

// The two columns' orders of one deck, each made when it is first asked for: the card texts
// never change while a deck is loaded.
class SortedOrders {
public:
    const ColumnOrder &of(const CardDeck &deck, int column);

private:
    std::array<std::optional<ColumnOrder>, 2> orders;
};
