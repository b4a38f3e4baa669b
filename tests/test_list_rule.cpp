/*
 * Checks which records a group entry or a search key lists, in what order and how often, and what
 * a single list row holds. One deck is loaded from the fixture before the tests and shared by
 * them; a test that depends on marks sets them itself first. The list tests reduce the rows to
 * their record numbers, so texts and colours are checked only in the row test. That one works on a
 * copy of the deck, which leaves the shared colours alone.
 */
#include "support/test_environment.h"

#include "deck/load_card_data.h"
#include "window/list_rule.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The fixture's records: 0 el perro, 1 gato (名詞), 2 comer (動詞), 3 casa (名詞 again),
// 4 beber (a file group 全表示), 5 la mesa (a file group チェック１のみ). Its group selector
// entries: 0 名詞, 1 動詞, 2 名詞, 3 全表示, 4 チェック１のみ, 5 空, then the fixed ones:
// 6 未設定のみ, 7 チェック１のみ, 8 チェック２のみ, 9 全表示, 10 検索.
const std::array<std::int16_t, 6> questionMarks{Check1, Unset, Check2, Check1, Unset, Check1};
const std::array<std::int16_t, 6> answerMarks{Unset, Check2, Unset, Unset, Check1, Unset};

// The list orders as the tables name them.
constexpr SortOrder inRead = SortOrder::readOrder;
constexpr SortOrder byQuestion = SortOrder::byLeftColumn;
constexpr SortOrder byAnswer = SortOrder::byRightColumn;

// Keeps the row order and the repeats, since a record may be listed more than once and the tables
// expect exactly that.
QList<int> recordsOf(const std::vector<GridRow> &rows) {
    QList<int> records;
    for (const GridRow &row : rows)
        records << row.record;
    return records;
}
} // namespace

// Which records a list holds, in which order, and the row each gives.
class ListRuleTest : public QObject {
    Q_OBJECT

    CardDeck deck;

    // Writes both sides of every record, also the unset ones, so nothing is left from the data row
    // before. The mark arrays are indexed by record and need one element for each of the fixture's
    // six.
    void markDeck(bool marked) {
        for (int record = 0; record <= deck.lastRecordIndex(); ++record) {
            const auto at = static_cast<size_t>(record);
            deck.setMark(record, questionSide, marked ? questionMarks[at] : std::int16_t(Unset));
            deck.setMark(record, answerSide, marked ? answerMarks[at] : std::int16_t(Unset));
        }
    }

private slots:
    void initTestCase() {
        deck.dataFileName = testDataPath(u"list_entries.txt"_s);
        // LoadCardData returns an error or nothing, so an empty result is success. The two checks
        // after it guard the numbering that the tables rely on: a shifted entry or record would
        // otherwise show up as many puzzling list failures.
        QVERIFY(!LoadCardData(deck));
        QCOMPARE(deck.GroupTable.at(5), u"空"_s);
        QCOMPARE(deck.lastRecordIndex(), 5);
    }

    void groupEntryLists_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("side");
        QTest::addColumn<SortOrder>("sortOrder");
        QTest::addColumn<bool>("marked");
        QTest::addColumn<QList<int>>("records");

        const int q = questionSide;
        const int a = answerSide;
        QTest::addRow("a group") << 1 << q << inRead << true << QList<int>{2};
        // 名詞 stands at entries 0 and 2, and each member is listed once for each entry bearing the
        // name, its repeats side by side. Entry 0 gives 0 and 1 twice, entry 2 gives 3 twice: the
        // name sets the number of repeats, the chosen entry sets the members.
        QTest::addRow("a name borne twice, first entry")
            << 0 << q << inRead << true << QList<int>{0, 0, 1, 1};
        QTest::addRow("a name borne twice, second entry")
            << 2 << q << inRead << true << QList<int>{3, 3};
        QTest::addRow("a name borne twice, by answer")
            << 0 << q << byAnswer << true << QList<int>{1, 1, 0, 0};
        // The name stands at entry 3 and at fixed entry 9. Record 4, the group's own card, comes
        // three times: twice as a member under a doubled name, as with 名詞, and once because 全表示
        // lists every card. The others come once. The next row adds up alike for record 5, which
        // is also marked Check1.
        QTest::addRow("a file group named 全表示")
            << 3 << q << inRead << true << QList<int>{0, 1, 2, 3, 4, 4, 4, 5};
        QTest::addRow("a file group named チェック１のみ")
            << 4 << q << inRead << true << QList<int>{0, 3, 5, 5, 5};
        QTest::addRow("a group with no card") << 5 << q << inRead << true << QList<int>{};
        QTest::addRow("unset only") << 6 << q << inRead << true << QList<int>{1, 4};
        QTest::addRow("check 1 only") << 7 << q << inRead << true << QList<int>{0, 3, 5};
        QTest::addRow("check 1 only, answer side") << 7 << a << inRead << true << QList<int>{4};
        QTest::addRow("check 2 only") << 8 << q << inRead << true << QList<int>{2};
        QTest::addRow("check 2 only, answer side") << 8 << a << inRead << true << QList<int>{1};
        QTest::addRow("check 2 only, none so marked") << 8 << q << inRead << false << QList<int>{};
        QTest::addRow("unset only, every card unset")
            << 6 << a << inRead << false << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::addRow("check 1 only, by question")
            << 7 << q << byQuestion << true << QList<int>{3, 0, 5};
        QTest::addRow("all cards") << 9 << q << inRead << true << QList<int>{0, 1, 2, 3, 4, 5};
        // The order takes the question with its article: beber, casa, comer, el perro, gato, la
        // mesa. Without the articles perro would come last instead of before gato.
        QTest::addRow("all cards, by question")
            << 9 << q << byQuestion << true << QList<int>{4, 3, 2, 0, 1, 5};
        QTest::addRow("all cards, by answer")
            << 9 << a << byAnswer << true << QList<int>{1, 0, 4, 2, 3, 5};
    }

    void groupEntryLists() {
        QFETCH(int, entry);
        QFETCH(int, side);
        QFETCH(SortOrder, sortOrder);
        QFETCH(bool, marked);
        QFETCH(QList<int>, records);
        markDeck(marked);
        SortedOrders orders;

        // Both the name and the entry go in, because the name alone is ambiguous: チェック１のみ is a
        // file group at 4 and the fixed filter at 7, and their lists differ.
        const GroupListing listing = groupListing(deck, deck.GroupTable.at(entry), entry, side);

        QCOMPARE(recordsOf(groupListRows(deck, orders, sortOrder, listing)), records);
    }

    void searchLists_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<SortOrder>("sortOrder");
        QTest::addColumn<QList<int>>("records");

        // Record 1 is found by its answer, cat; 2 and 3 by their questions, comer and casa.
        QTest::addRow("question or answer") << u"c"_s << inRead << QList<int>{1, 2, 3};
        QTest::addRow("question or answer, by question")
            << u"c"_s << byQuestion << QList<int>{3, 2, 1};
        // The key must begin the text once the article is passed over: la mesa matches, but comer,
        // which has the same letters further in, does not. For the same reason the article la
        // finds nothing in the next row.
        QTest::addRow("behind an article") << u"me"_s << inRead << QList<int>{5};
        QTest::addRow("the article itself") << u"la"_s << inRead << QList<int>{};
        QTest::addRow("empty key") << QString() << inRead << QList<int>{0, 1, 2, 3, 4, 5};
        QTest::addRow("no match") << u"zzz"_s << byAnswer << QList<int>{};
    }

    void searchLists() {
        QFETCH(QString, key);
        QFETCH(SortOrder, sortOrder);
        QFETCH(QList<int>, records);
        SortedOrders orders;

        QCOMPARE(recordsOf(searchListRows(deck, orders, sortOrder, key)), records);
    }

    void rowOfRecord_data() {
        QTest::addColumn<int>("record");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<std::int32_t>("questionColour");
        QTest::addColumn<std::int32_t>("answerColour");

        // The list colours below: unset 0x10, check 1 0x20, check 2 0x30.
        QTest::addRow("check 1, unset") << 0 << u"el perro"_s << u"dog"_s << 0x20 << 0x10;
        QTest::addRow("unset, check 2") << 1 << u"gato"_s << u"cat"_s << 0x10 << 0x30;
        QTest::addRow("check 2, unset") << 2 << u"comer"_s << u"eat"_s << 0x30 << 0x10;
        QTest::addRow("unset, check 1") << 4 << u"beber"_s << u"drink"_s << 0x10 << 0x20;
    }

    void rowOfRecord() {
        QFETCH(int, record);
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(std::int32_t, questionColour);
        QFETCH(std::int32_t, answerColour);
        markDeck(true);
        CardDeck coloured = deck;
        coloured.unsetColour = 0x10;
        coloured.check1Colour = 0x20;
        coloured.check2Colour = 0x30;
        // Starts with one row already there, so the size of 2 below shows that AddListRow appends
        // and does not replace.
        std::vector<GridRow> rows(1);

        AddListRow(rows, coloured, record);

        QCOMPARE(rows.size(), size_t(2));
        const GridRow &row = rows.back();
        QCOMPARE(row.text[0], question);
        QCOMPARE(row.text[1], answer);
        QCOMPARE(row.record, record);
        QCOMPARE(row.colour[0], questionColour);
        QCOMPARE(row.colour[1], answerColour);
        // The record column belongs to no side, so it keeps the default colour even on a marked
        // card.
        QCOMPARE(row.colour[recordColumn], defaultCellColour);
    }
};

QTEST_APPLESS_MAIN(ListRuleTest)
#include "test_list_rule.moc"
