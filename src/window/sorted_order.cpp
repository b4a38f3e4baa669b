/*
 * Builds the list's sort orders. Each card's text becomes a key once, the keys order the record
 * numbers, and the inverse of that order gives each record's rank. SortedOrders keeps the result
 * per column.
 */
#include "window/sorted_order.h"

#include <QLocale>

#include <cmath>
#include <numeric>

ListSortKey listSortKey(QStringView text) {
    const QStringView trimmed = text.trimmed();
    // Most texts are words: only one that starts like a number is worth converting.
    const QChar first = trimmed.isEmpty() ? QChar() : trimmed.front();
    // Blank text gives a null character, which fails this test and sorts as text.
    if (!(first >= u'0' && first <= u'9') && first != u'+' && first != u'-' && first != u'.')
        return {false, 0, text};
    bool isNumber = false;
    const double number = QLocale::c().toDouble(trimmed, &isNumber);
    // An infinity or NaN sorts as text; a NaN compared as a number would break the strict ordering
    // std::stable_sort needs.
    return {isNumber && std::isfinite(number), number, text};
}

bool sortsBefore(const ListSortKey &a, const ListSortKey &b) {
    if (a.isNumber != b.isNumber)
        return a.isNumber;
    if (a.isNumber)
        return a.number < b.number;
    return a.text.compare(b.text, Qt::CaseSensitive) < 0;
}

ColumnOrder::ColumnOrder(const CardDeck &deck, int column)
    : records(deck.cards.size()), rank(deck.cards.size()) {
    Q_ASSERT(column == 0 || column == 1);
    std::vector<ListSortKey> keys;
    keys.reserve(deck.cards.size());
    for (const CardRecord &card : deck.cards)
        keys.push_back(listSortKey(column == 0 ? card.question1View() : card.answer1View()));
    std::iota(records.begin(), records.end(), 0);
    std::stable_sort(records.begin(), records.end(), [&keys](int a, int b) {
        return sortsBefore(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
    });
    // Records {2, 0, 1} give rank {1, 2, 0}.
    for (size_t place = 0; place < records.size(); ++place)
        rank[static_cast<size_t>(records[place])] = static_cast<int>(place);
}

const ColumnOrder &SortedOrders::of(const CardDeck &deck, int column) {
    // A filled slot is returned whatever deck is passed, so one object serves a single deck.
    std::optional<ColumnOrder> &order = orders[static_cast<size_t>(column)];
    if (!order)
        order.emplace(deck, column);
    return *order;
}
