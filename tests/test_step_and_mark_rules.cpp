/*
 * Checks the window's stepping and marking rules as plain functions, with no window or event loop.
 * The tests come in pairs: the _data slot lists named rows, and the slot of the same name fetches
 * one row by column name, calls one rule and compares the result. The step rule reads the marks
 * through a callback and the press rule takes a cell colour and the list colours, so both run on
 * made-up values. A column renamed in one half of a pair must be renamed in the other.
 */
#include "deck/load_card_data.h"
#include "window/mark_rule.h"
#include "window/step_rule.h"

#include <QTest>

using namespace Qt::StringLiterals;

using Colours = std::array<std::int32_t, 3>;
// QTest::addColumn accepts only types declared to Qt's meta-type system, which
// std::array<std::int32_t, 3> is not by itself. The alias is needed too, since the comma between
// the template arguments would split the macro's argument.
Q_DECLARE_METATYPE(Colours)

namespace {
constexpr std::int32_t white = whiteColour;
constexpr std::int32_t yellow = yellowColour;
constexpr std::int32_t green = greenColour;
constexpr std::int32_t red = 0x0000FF;
} // namespace

// Where a filtered step stops, and what a check press makes of a cell.
class StepAndMarkRulesTest : public QObject {
    Q_OBJECT

private slots:
    void stepStops_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QList<int>>("marks"); // of the stepped side, by row
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("stop");

        // Rows 1 and 3 match check 1, rows 0 and 4 match unset and row 2 alone matches check 2, so
        // passing over rows, wrapping and coming full circle to the start can all be told apart.
        const QList<int> marks{Unset, Check1, Check2, Check1, Unset};
        const QString all = u"全て"_s;
        const QString unset = u"未設定のみ"_s;
        const QString check1 = u"チェック１のみ"_s;
        const QString check2 = u"チェック２のみ"_s;
        QTest::addRow("all, forward") << all << marks << 1 << 1 << 2;
        QTest::addRow("all, forward from the last row") << all << marks << 4 << 1 << 0;
        QTest::addRow("all, backward") << all << marks << 2 << -1 << 1;
        QTest::addRow("all, backward from the first row") << all << marks << 0 << -1 << 4;
        QTest::addRow("all, one row") << all << QList<int>{Check2} << 0 << 1 << 0;
        QTest::addRow("check 1, forward past others") << check1 << marks << 1 << 1 << 3;
        QTest::addRow("check 1, forward round the end") << check1 << marks << 3 << 1 << 1;
        QTest::addRow("check 1, backward round the start") << check1 << marks << 1 << -1 << 3;
        QTest::addRow("check 1, backward from the first row") << check1 << marks << 0 << -1 << 3;
        QTest::addRow("unset, forward from the last row") << unset << marks << 4 << 1 << 0;
        QTest::addRow("unset, backward from the first row") << unset << marks << 0 << -1 << 4;
        QTest::addRow("check 2, the only such row") << check2 << marks << 2 << 1 << 2;
        QTest::addRow("check 2, the only such row, backward") << check2 << marks << 2 << -1 << 2;
        QTest::addRow("check 2, found round the end") << check2 << marks << 4 << 1 << 2;
        QTest::addRow("check 2, no such row") << check2 << QList<int>{0, 1, 0} << 1 << 1 << 1;
        // A text that names no filter keeps the cursor where it is, even going backward from row
        // 0, where the filter for all rows would wrap to row 4.
        QTest::addRow("not a filter") << u"名詞"_s << marks << 1 << 1 << 1;
        QTest::addRow("not a filter, backward") << u"全表示"_s << marks << 0 << -1 << 0;
    }

    void stepStops() {
        QFETCH(QString, filter);
        QFETCH(QList<int>, marks);
        QFETCH(int, row);
        QFETCH(int, direction);
        QFETCH(int, stop);
        const auto markOfRow = [&marks](int r) { return marks.at(r); };

        QCOMPARE(rowAfterStep(stepFilterOf(filter), row, direction, int(marks.size()), markOfRow),
                 stop);
    }

    void checkPresses_data() {
        QTest::addColumn<Colours>("colours"); // unset, check 1, check 2
        QTest::addColumn<std::int32_t>("cell");
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<int>("mark");
        QTest::addColumn<std::int32_t>("colour");

        // A press finds the cell's colour in this list and moves one place on, from the last back
        // to the first: yellow is at 1, so the new mark is Check2 with green. The int() casts are
        // needed because QTest checks a value's type against its column.
        const Colours usual{white, yellow, green};
        QTest::addRow("unset") << usual << white << true << int(Check1) << yellow;
        QTest::addRow("check 1") << usual << yellow << true << int(Check2) << green;
        QTest::addRow("check 2, round again") << usual << green << true << int(Unset) << white;
        // The two zeros only fill the row: without a press, mark and colour are not compared.
        QTest::addRow("another colour") << usual << red << false << 0 << 0;
        QTest::addRow("no colour") << usual << std::int32_t(-1) << false << 0 << 0;
        // Of two equal list colours the first is the mark the cell shows.
        const Colours unsetLikeCheck1{white, white, green};
        QTest::addRow("unset = check 1, on it")
            << unsetLikeCheck1 << white << true << int(Check1) << white;
        QTest::addRow("unset = check 1, from check 2")
            << unsetLikeCheck1 << green << true << int(Unset) << white;
        const Colours check1LikeCheck2{white, yellow, yellow};
        QTest::addRow("check 1 = check 2, on it")
            << check1LikeCheck2 << yellow << true << int(Check2) << yellow;
        QTest::addRow("check 1 = check 2, from unset")
            << check1LikeCheck2 << white << true << int(Check1) << yellow;
        // White stands at 0 and at 2, and the first one counts, so a white cell goes to Check1 and
        // not back to Unset.
        const Colours unsetLikeCheck2{white, yellow, white};
        QTest::addRow("unset = check 2, on it")
            << unsetLikeCheck2 << white << true << int(Check1) << yellow;
        QTest::addRow("unset = check 2, from check 1")
            << unsetLikeCheck2 << yellow << true << int(Check2) << white;
        QTest::addRow("all three equal")
            << Colours{red, red, red} << red << true << int(Check1) << red;
    }

    void checkPresses() {
        QFETCH(Colours, colours);
        QFETCH(std::int32_t, cell);
        QFETCH(bool, pressed);
        QFETCH(int, mark);
        QFETCH(std::int32_t, colour);

        const std::optional<CheckPress> press = checkPressOn(cell, colours);

        QCOMPARE(press.has_value(), pressed);
        if (press) {
            QCOMPARE(int(press->mark), mark);
            QCOMPARE(press->colour, colour);
        }
    }

    void checkPressColumns_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("marked");
        QTest::addRow("question") << 0 << 0;
        QTest::addRow("answer") << 1 << 1;
        QTest::addRow("hidden record column") << 2 << 1;
    }

    void checkPressColumns() {
        QFETCH(int, column);
        QFETCH(int, marked);
        QCOMPARE(columnOfCheckPress(column), marked);
    }
};

QTEST_APPLESS_MAIN(StepAndMarkRulesTest)
#include "test_step_and_mark_rules.moc"
