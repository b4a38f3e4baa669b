#include "support/list_and_display_fixtures.h"

#include "deck/load_card_data.h"
#include "window/sorted_order.h"

#include <algorithm>
#include <numeric>

namespace {

// Entries of the fixture: 0 名詞, 1 全表示 (a file group), 2 名詞, 3 チェック１のみ (a file
// group), 4 未設定のみ, 5 チェック１のみ, 6 チェック２のみ, 7 全表示, 8 検索.
const QString sortFixture = QStringLiteral("sort_keys_and_groups.txt");

// What a list row shows and holds.
struct ListedRow {
    std::array<QString, 2> text;
    int record = noRecord;
    std::array<std::int32_t, 2> colour{};
};

std::vector<ListedRow> listedRows(const CardGrid &grid) {
    std::vector<ListedRow> rows;
    for (int r = 0; r < grid.rowCount(); ++r)
        rows.push_back({{grid.cellText(r, 0), grid.cellText(r, 1)},
                        grid.recordOfRow(r),
                        {grid.cellColour(r, 0), grid.cellColour(r, 1)}});
    return rows;
}

QStringList described(const std::vector<ListedRow> &rows) {
    QStringList lines;
    for (const ListedRow &row : rows)
        lines << u"%1|%2|%3|%4|%5"_s.arg(row.text[0], row.text[1])
                     .arg(row.record)
                     .arg(row.colour[0])
                     .arg(row.colour[1]);
    return lines;
}

// Sorting a built list as a whole: a stable sort of its rows by the column's text.
std::vector<ListedRow> sortedByColumn(std::vector<ListedRow> rows, int column) {
    std::stable_sort(rows.begin(), rows.end(), [column](const ListedRow &a, const ListedRow &b) {
        return sortsBefore(listSortKey(a.text[static_cast<size_t>(column)]),
                           listSortKey(b.text[static_cast<size_t>(column)]));
    });
    return rows;
}

// Marks on both sides in a pattern that gives every check-state entry some cards.
void markCards(CardDeck &deck) {
    for (size_t c = 0; c < deck.cards.size(); ++c)
        deck.cards[c].checkState = {static_cast<std::int16_t>(c % 3),
                                    static_cast<std::int16_t>((c / 2) % 3)};
}

void selectQuietly(frmCard &window, int entry) {
    window.state.listMode = 0;
    window.Combo1->selectIndex(entry);
    window.state.listMode = 1;
}

std::optional<CardDeck> loadedDeck(const QString &path) {
    CardDeck deck;
    deck.dataFileName = path;
    if (LoadCardData(deck))
        return std::nullopt;
    return deck;
}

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

// The sorted order of each list column, made once, and the lists built from it.
class SortedOrderTest : public ListAndDisplayTest {
    Q_OBJECT

private slots:
    void init() { clearSettingsStore(); }

    void columnOrderFollowsTheComparison_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("keys");
        // The cards' records, in their order by the column.
        QTest::addColumn<QList<int>>("order");

        for (int column : {0, 1}) {
            const auto row = [column](const char *name) -> QTestData & {
                return QTest::addRow("%s, column %d", name, column) << column;
            };
            row("numbers by value")
                << QStringList{u"10"_s, u"9"_s, u"100"_s, u"2"_s} << QList<int>{3, 1, 0, 2};
            row("numbers before texts")
                << QStringList{u"b"_s, u"10"_s, u"a"_s, u"9"_s} << QList<int>{3, 1, 2, 0};
            row("signs and decimals")
                << QStringList{u"1.5"_s, u"-1"_s, u"0.5"_s, u"-10"_s} << QList<int>{3, 1, 2, 0};
            row("digits in a text are text")
                << QStringList{u"2a"_s, u"10a"_s, u"1b"_s} << QList<int>{1, 2, 0};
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
        for (const QString &key : keys)
            lines << (column == 0 ? key + u",,答"_s : u"問,,"_s + key);
        const std::optional<CardDeck> deck = loadedDeck(file(u"keys.txt"_s, cp932Lines(lines)));
        QVERIFY(deck);
        QCOMPARE(static_cast<int>(deck->cards.size()), keys.size());

        const ColumnOrder sorted(*deck, column);

        QCOMPARE(recordsInOrder(sorted, 0, static_cast<int>(keys.size())), order);
    }

    // Every range of a deck with many equal keys, the short ranges ordered by rank and the
    // long ones picked from the whole order, against a stable sort of the range.
    void everyRangeIsTheRangeSorted() {
        const QStringList pool{u"b"_s, u"10"_s, u"1.0"_s, u"1"_s, u"a"_s, QString(), u"あ"_s};
        QStringList lines{u"<グループ>,鍵"_s};
        for (int c = 0; c < 64; ++c)
            lines << pool[c % 7] + u",,"_s + pool[(c * 3) % 5];
        const std::optional<CardDeck> deck = loadedDeck(file(u"pool.txt"_s, cp932Lines(lines)));
        QVERIFY(deck);
        QCOMPARE(deck->cards.size(), size_t{64});

        for (int column : {0, 1}) {
            const ColumnOrder sorted(*deck, column);
            for (int from = 0; from <= 64; ++from)
                for (int to = from; to <= 64; ++to) {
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

    void sortedListIsTheBuiltListSorted_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("searchKey");
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<int>("savedColumn");

        struct Kind {
            const char *name;
            int entry;
            QString searchKey;
        };
        const Kind kinds[] = {
            {"first of two groups named 名詞", 0, {}},
            {"second group named 名詞", 2, {}},
            {"file group named 全表示", 1, {}},
            {"file group named チェック１のみ", 3, {}},
            {"未設定のみ", 4, {}},
            {"チェック１のみ", 5, {}},
            {"チェック２のみ", 6, {}},
            {"全表示", 7, {}},
            {"search, empty key", 8, {}},
            {"search for b", 8, u"b"_s},
            {"search for 1", 8, u"1"_s},
        };
        for (const Kind &kind : kinds)
            for (int sortOrder : {1, 2})
                for (int savedColumn : {0, 1})
                    QTest::addRow("%s, sort order %d, column %d", kind.name, sortOrder, savedColumn)
                        << kind.entry << kind.searchKey << sortOrder << savedColumn;
    }

    void sortedListIsTheBuiltListSorted() {
        QFETCH(int, entry);
        QFETCH(QString, searchKey);
        QFETCH(int, sortOrder);
        QFETCH(int, savedColumn);
        ListSession session(testDataPath(sortFixture));
        frmCard &window = session.window;
        QCOMPARE(
            entriesOf(window.Combo1),
            QStringList({u"名詞"_s, u"全表示"_s, u"名詞"_s, u"チェック１のみ"_s, u"未設定のみ"_s,
                         u"チェック１のみ"_s, u"チェック２のみ"_s, u"全表示"_s, u"検索"_s}));
        markCards(window.deck);
        window.state.savedColumn = savedColumn;
        window.state.searchKey = searchKey;
        selectQuietly(window, entry);
        const std::vector<ListedRow> built = listedRows(*window.fg);
        QVERIFY(!built.empty());
        const QStringList expected = described(sortedByColumn(built, sortOrder - 1));

        // The sort command on the list in front of the user.
        window.SetSortOrder(sortOrder);
        QCOMPARE(described(listedRows(*window.fg)), expected);

        // A later build, from the order the sort command made.
        selectQuietly(window, entry);
        QCOMPARE(described(listedRows(*window.fg)), expected);
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
    }
};

MIPORA_TEST_MAIN(SortedOrderTest)
#include "test_sorted_order.moc"
