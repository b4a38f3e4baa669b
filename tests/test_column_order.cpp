/*
 * Checks that a ColumnOrder lists a deck's records in the sequence the list's sort comparison asks
 * for, by question or by answer. Each test writes its keys to a temporary code page 932 file,
 * loads that into a deck and builds one order per column. The first test compares the whole deck
 * with sequences written by hand. The second compares every range of a 64-card deck with a stable
 * sort made on the spot.
 */
#include "support/test_environment.h"

#include "deck/load_card_data.h"
#include "window/sorted_order.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

// LoadCardData returns something that tests true on failure, so a set result turns into an empty
// optional, which callers must check before using the deck.
std::optional<CardDeck> loadedDeck(const QString &path) {
    CardDeck deck;
    deck.dataFileName = path;
    if (LoadCardData(deck))
        return std::nullopt;
    return deck;
}

// Collects what forEachOf hands to its first callback, in the sequence of the calls. The second
// callback's value is dropped, as only the records matter here.
QList<int> recordsInOrder(const ColumnOrder &order, int from, int to) {
    QList<int> records;
    order.forEachOf(
        from, to, [&records](int record) { records << record; }, [](int) {});
    return records;
}

QString columnText(const CardRecord &card, int column) {
    return column == 0 ? card.question1() : card.answer1();
}

} // namespace

// The list's sort comparison and each column's order of a deck, made once.
class ColumnOrderTest : public QObject {
    Q_OBJECT

private slots:
    void columnOrderFollowsTheComparison_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("keys");
        // The cards' records, in their order by the column.
        QTest::addColumn<QList<int>>("order");

        for (int column : {0, 1}) {
            // Adds a row for the current column and already streams that column, so each call
            // below supplies only the keys and the expected order.
            const auto row = [column](const char *name) -> QTestData & {
                return QTest::addRow("%s, column %d", name, column) << column;
            };
            // The expected list holds record indexes, not ranks: 2 is record 3, 9 is record 1, 10
            // is record 0 and 100 is record 2, which gives 3, 1, 0, 2.
            row("numbers by value")
                << QStringList{u"10"_s, u"9"_s, u"100"_s, u"2"_s} << QList<int>{3, 1, 0, 2};
            row("numbers before texts")
                << QStringList{u"b"_s, u"10"_s, u"a"_s, u"9"_s} << QList<int>{3, 1, 2, 0};
            row("signs and decimals")
                << QStringList{u"1.5"_s, u"-1"_s, u"0.5"_s, u"-10"_s} << QList<int>{3, 1, 2, 0};
            row("digits in a text are text")
                << QStringList{u"2a"_s, u"10a"_s, u"1b"_s} << QList<int>{1, 2, 0};
            // Capitals have the lower codes, so the first letter puts "abc" last, and the second
            // puts "Abc" before "aBc" only after A has already won against a.
            row("upper case first")
                << QStringList{u"abc"_s, u"Abc"_s, u"aBc"_s} << QList<int>{1, 2, 0};
            row("kana by code") << QStringList{u"ね"_s, u"あ"_s, u"ア"_s} << QList<int>{1, 0, 2};
            row("equal texts keep their order")
                << QStringList{u"b"_s, u"a"_s, u"b"_s, u"a"_s} << QList<int>{1, 3, 0, 2};
            row("equal numbers keep their order")
                << QStringList{u"1.0"_s, u"1"_s, u"01"_s} << QList<int>{0, 1, 2};
            row("a number with spaces around it")
                << QStringList{u" 3 "_s, u"20"_s, u"-"_s} << QList<int>{0, 1, 2};
        }
    }

    void columnOrderFollowsTheComparison() {
        QFETCH(int, column);
        QFETCH(QStringList, keys);
        QFETCH(QList<int>, order);
        QStringList lines{u"<グループ>,鍵"_s};
        const QTemporaryDir folder;
        // The key 10 becomes "10,,答" for column 0 and "問,,10" for column 1. It goes in unquoted,
        // so a key must not contain a comma.
        for (const QString &key : keys)
            lines << (column == 0 ? key + u",,答"_s : u"問,,"_s + key);
        const std::optional<CardDeck> deck =
            loadedDeck(writeFile(folder, u"keys.txt"_s, cp932Lines(lines)));
        QVERIFY(deck);
        QCOMPARE(static_cast<int>(deck->cards.size()), keys.size());

        const ColumnOrder sorted(*deck, column);

        QCOMPARE(recordsInOrder(sorted, 0, static_cast<int>(keys.size())), order);
    }

    // Every range of a deck with many equal keys, the short ranges ordered by rank and the
    // long ones picked from the whole order, against a stable sort of the range.
    void everyRangeIsTheRangeSorted() {
        const QTemporaryDir folder;
        const QStringList pool{u"b"_s, u"10"_s, u"1.0"_s, u"1"_s, u"a"_s, QString(), u"あ"_s};
        QStringList lines{u"<グループ>,鍵"_s};
        // Questions cycle through all seven pool entries, answers only through the first five, so
        // the empty text and あ occur only as questions. With 64 cards each key repeats many times,
        // which puts the handling of ties to the test.
        for (int c = 0; c < 64; ++c)
            lines << pool[c % 7] + u",,"_s + pool[(c * 3) % 5];
        const std::optional<CardDeck> deck =
            loadedDeck(writeFile(folder, u"pool.txt"_s, cp932Lines(lines)));
        QVERIFY(deck);
        QCOMPARE(deck->cards.size(), size_t{64});

        for (int column : {0, 1}) {
            const ColumnOrder sorted(*deck, column);
            // Starting `to` at `from` includes the empty ranges, where nothing may be reported.
            for (int from = 0; from <= 64; ++from)
                for (int to = from; to <= 64; ++to) {
                    // Begins with the range's own record numbers in rising order; the stable sort
                    // then leaves equal keys in record order, the rule the column order has to
                    // match.
                    QList<int> expected(to - from);
                    std::iota(expected.begin(), expected.end(), from);
                    std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                        return sortsBefore(listSortKey(columnText(deck->cards[size_t(a)], column)),
                                           listSortKey(columnText(deck->cards[size_t(b)], column)));
                    });
                    QVERIFY2(
                        recordsInOrder(sorted, from, to) == expected,
                        qPrintable(u"column %1, records %2 to %3"_s.arg(column).arg(from).arg(to)));
                }
        }
    }
};

MIPORA_RULES_TEST_MAIN(ColumnOrderTest)
#include "test_column_order.moc"
