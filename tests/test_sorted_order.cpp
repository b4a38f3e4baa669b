#include "support/list_and_display_fixtures.h"
#include "support/window_controls.h"

#include "window/sorted_order.h"

#include <algorithm>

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
    window.session().state().listMode = ListMode::quiet;
    control<Selector>(window, "Combo1")->selectIndex(entry);
    window.session().state().listMode = ListMode::normal;
}

} // namespace

// The sorted order of each list column, made once, and the lists built from it.
class SortedOrderTest : public ListAndDisplayTest {
    Q_OBJECT

private slots:
    void init() { clearSettingsStore(); }

    void sortedListIsTheBuiltListSorted_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("searchKey");
        QTest::addColumn<SortOrder>("sortOrder");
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
            for (SortOrder sortOrder : {SortOrder::byLeftColumn, SortOrder::byRightColumn})
                for (int savedColumn : {0, 1})
                    QTest::addRow("%s, sorted by column %d, standing on column %d", kind.name,
                                  *columnOfSortOrder(sortOrder), savedColumn)
                        << kind.entry << kind.searchKey << sortOrder << savedColumn;
    }

    void sortedListIsTheBuiltListSorted() {
        QFETCH(int, entry);
        QFETCH(QString, searchKey);
        QFETCH(SortOrder, sortOrder);
        QFETCH(int, savedColumn);
        ListSession session(testDataPath(sortFixture));
        frmCard &window = session.window;
        QCOMPARE(
            entriesOf(control<Selector>(window, "Combo1")),
            QStringList({u"名詞"_s, u"全表示"_s, u"名詞"_s, u"チェック１のみ"_s, u"未設定のみ"_s,
                         u"チェック１のみ"_s, u"チェック２のみ"_s, u"全表示"_s, u"検索"_s}));
        markCards(window.session().deck());
        window.session().state().savedColumn = savedColumn;
        window.session().state().searchKey = searchKey;
        selectQuietly(window, entry);
        const std::vector<ListedRow> built = listedRows(*control<CardGrid>(window, "fg"));
        QVERIFY(!built.empty());
        const QStringList expected =
            described(sortedByColumn(built, *columnOfSortOrder(sortOrder)));

        // The sort command on the list in front of the user.
        window.SetSortOrder(sortOrder);
        QCOMPARE(described(listedRows(*control<CardGrid>(window, "fg"))), expected);

        // A later build, from the order the sort command made.
        selectQuietly(window, entry);
        QCOMPARE(described(listedRows(*control<CardGrid>(window, "fg"))), expected);
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
    }
};

MIPORA_TEST_MAIN(SortedOrderTest)
#include "test_sorted_order.moc"
