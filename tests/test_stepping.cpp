/*
 * Drives a real card window through its buttons, menu entries and selectors, and checks stepping
 * between cards, marking them, and moving between groups and step filters. A test writes a small
 * card file, opens a session on it, brings the window into a known state and runs commands by
 * object name, then reads back the grid, the display text, the caption and the session state.
 * Dialogs are scripted, so an answer must be queued before the command that opens the dialog. One
 * command has two effects: on a prompt it reveals the card, on a full card it steps, so the
 * starting state decides what the first press does.
 */
#include "support/card_marks.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Two lines of text for each side of a card. The pointers refer to UTF-16 string literals, which
// last for the whole run, so nothing here owns memory.
struct Card {
    const char16_t *question1;
    const char16_t *question2;
    const char16_t *answer1;
    const char16_t *answer2;
};

// Records 0 to 4 form the group "動詞", record 5 alone the group "一枚".
constexpr std::array<Card, 6> cards{{
    {u"comer", u"コメール", u"食べる", u"たべる"},
    {u"beber", u"ベベール", u"飲む", u"のむ"},
    {u"vivir", u"ビビール", u"住む", u"すむ"},
    {u"hablar", u"アブラール", u"話す", u"はなす"},
    {u"leer", u"レエール", u"読む", u"よむ"},
    {u"ir", u"イール", u"行く", u"いく"},
}};

// Selector entries of that file.
constexpr int verbsEntry = 0;
// The selector numbers from here on hold for the two groups that verbsFile writes. If the groups
// in that file change, these constants and the expected visiting orders have to be checked again.
constexpr int singleCardEntry = 1;
constexpr int unsetOnlyEntry = 2;
constexpr int check1OnlyEntry = 3;
constexpr int check2OnlyEntry = 4;
constexpr int allCardsEntry = 5;
constexpr int searchEntry = 6;

// Step filter entries.
constexpr int filterUnset = 0;
constexpr int filterCheck1 = 1;
constexpr int filterCheck2 = 2;
constexpr int filterAll = 3;

// Joins the four texts in the order in which the card file stores them, question side first.
// Nothing is quoted, so a text in the table must not contain a comma.
QString cardLine(const Card &card) {
    return QStringList{QString::fromUtf16(card.question1), QString::fromUtf16(card.question2),
                       QString::fromUtf16(card.answer1), QString::fromUtf16(card.answer2)}
        .join(u',');
}

// What the display holds for a card asked from a side (0 question, 1 answer).
QString promptOf(int record, int side) {
    // The number is a record number, not a grid row. The two agree for the verbs group and for a
    // list of all six cards, but in the single-card group row 0 is record 5.
    const Card &card = cards[static_cast<size_t>(record)];
    return side == 0 ? u"\n"_s + QString::fromUtf16(card.question1) + u'\n' +
                           QString::fromUtf16(card.question2)
                     : u"\n"_s + QString::fromUtf16(card.answer1) + u'\n' +
                           QString::fromUtf16(card.answer2);
}

QString fullCardOf(int record, int side) {
    const Card &card = cards[static_cast<size_t>(record)];
    const QString other =
        side == 0 ? QString::fromUtf16(card.answer1) + u'\n' + QString::fromUtf16(card.answer2)
                  : QString::fromUtf16(card.question1) + u'\n' + QString::fromUtf16(card.question2);
    // The full card starts with the prompt unchanged, and the other side follows after an empty
    // line. For record 2 asked from side 1 that is an empty line, 住む, すむ, an empty line, vivir,
    // ビビール.
    return promptOf(record, side) + u"\n\n"_s + other;
}

// The end of the caption: group entry, check state of the shown side, step filter, file.
QString captionTail(const QString &group, const QString &state, const QString &filter) {
    // The word verbs comes from the file name verbs.txt, so a test that uses this tail has to load
    // a file of that name. Callers compare with endsWith, which leaves open what the caption holds
    // before the group entry.
    return u" ["_s + group + u"] ["_s + state + u"] ["_s + filter + u"] verbs　ミポラ"_s;
}

// Clicks the button or triggers the menu entry of that object name.
bool run(frmCard &window, const QString &name) {
    // Buttons are looked up before actions. The result only says that an object of that name was
    // found, which makes a mistyped name fail the caller's QVERIFY; a disabled button or action
    // would also give true, so callers check the effect themselves.
    if (auto *button = window.findChild<QPushButton *>(name)) {
        button->click();
        return true;
    }
    if (auto *action = window.findChild<QAction *>(name)) {
        action->trigger();
        return true;
    }
    return false;
}

// Marks one side of records 0 to 4 and rebuilds the list so that the cells show the marks.
void markSide(frmCard &window, int side, const QList<int> &states) {
    // The marks go straight into the deck, without a check press, and the position in the list is
    // the record number. The grid shows them only after RefreshList. Callers place the cursor
    // after this call, so that the rebuild cannot disturb the position under test.
    for (int record = 0; record < states.size(); ++record)
        window.session().deck().setMark(record, side, static_cast<std::int16_t>(states[record]));
    window.RefreshList();
}

int stateOf(const frmCard &window, int record, int side) {
    return window.session().deck().markOf(record, side);
}

// At its start-up size the list shows four of the five rows and cannot scroll row 3 to the
// top; with room for one row it can bring any row there.
void keepOneRowVisible(frmCard &window) {
    // The part of the height that lies outside the viewport is kept, and one and a half rows are
    // added. With 24 pixels around the viewport and rows of 20, the grid becomes 24 + 30 = 54
    // high. The grid needs a row 0 and a finished layout, which is why the caller shows the window
    // first.
    CardGrid *fg = control<CardGrid>(window, "fg");
    const int around = fg->height() - fg->viewport()->height();
    fg->setFixedHeight(around + fg->rowHeight(0) * 3 / 2);
}

} // namespace

class SteppingTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // Writes two group headers with five cards and one card after them. Headers do not count as
    // records, so an index into cards is also the record number. The file is written anew on each
    // call, which matters because emptyListIgnoresTheCommands puts other contents under the same
    // name in the shared folder.
    QString verbsFile() {
        QStringList lines{u"<グループ>,動詞"_s};
        for (size_t i = 0; i < 5; ++i)
            lines << cardLine(cards[i]);
        lines << u"<グループ>,一枚"_s << cardLine(cards[5]);
        return writeFile(folder, u"verbs.txt"_s, cp932Lines(lines));
    }

private slots:
    // QTest calls this before each test and again before each data row, so nothing that one case
    // leaves in the settings store reaches the next.
    void init() { clearSettingsStore(); }

    void stepWrapsAndKeepsOneRowAboveTheCursor_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("expectedRow");
        QTest::addColumn<int>("expectedFirstVisibleRow");
        // The expected first visible row is one less than the row reached, so that the card before
        // it stays in sight: row 4 gives 3 and row 2 gives 1. Row 0 has nothing above it and gives
        // 0.
        QTest::addRow("next from the last row") << 4 << u"cmdAdvance"_s << 0 << 0;
        QTest::addRow("previous from the first row") << 0 << u"cmdBack"_s << 4 << 3;
        QTest::addRow("next inside the list") << 1 << u"cmdAdvance"_s << 2 << 1;
        QTest::addRow("previous inside the list") << 3 << u"cmdBack"_s << 2 << 1;
    }

    void stepWrapsAndKeepsOneRowAboveTheCursor() {
        QFETCH(int, startRow);
        QFETCH(QString, command);
        QFETCH(int, expectedRow);
        QFETCH(int, expectedFirstVisibleRow);
        Session session(verbsFile());
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        keepOneRowVisible(w);
        control<Selector>(w, "Combo2")->selectIndex(filterAll);
        // The start must be a full card. On a prompt the first press would only reveal the answer
        // and leave the row unchanged.
        showFullCard(w, startRow, 0);
        // Scrolled to row 4, which none of the data rows expects afterwards, so the step itself
        // must have moved the list. The comparison that follows makes sure that the grid is small
        // enough to scroll this far.
        control<CardGrid>(w, "fg")->setFirstVisibleRow(4);
        QCOMPARE(control<CardGrid>(w, "fg")->firstVisibleRow(), 4);

        QVERIFY(run(w, command));
        // Handles the events that are still queued before the scroll position is read.
        QCoreApplication::processEvents();

        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), expectedRow);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(expectedRow, 0));
        QVERIFY(w.session().state().questionShown);
        QCOMPARE(control<CardGrid>(w, "fg")->firstVisibleRow(), expectedFirstVisibleRow);
    }

    void promptOnShowIsRevealedWhereItStands_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("rowAfterTheReveal");
        QTest::addRow("表示＆次") << u"cmdAdvance"_s << 3;
        QTest::addRow("表示＆前") << u"cmdBack"_s << 1;
    }

    void promptOnShowIsRevealedWhereItStands() {
        QFETCH(QString, command);
        QFETCH(int, rowAfterTheReveal);
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterAll);
        showPrompt(w, 2, 1);

        // The first press finds a prompt on show, so it adds the other side and keeps the cursor
        // on row 2, whichever direction the command has. The second press, from the full card,
        // makes the step, to row 3 or row 1, and asks again from the answer column.
        QVERIFY(run(w, command));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 2);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), fullCardOf(2, 1));
        QVERIFY(!w.session().state().questionShown);

        QVERIFY(run(w, command));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), rowAfterTheReveal);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(rowAfterTheReveal, 1));
        QVERIFY(w.session().state().questionShown);
    }

    void cursorMovedSinceThePromptGetsItsOwnPrompt() {
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterAll);
        showPrompt(w, 2, 0);
        // The display still holds the prompt of row 2 while the cursor is on row 3. The press must
        // therefore neither reveal row 3 unasked nor step on to row 4; it shows the prompt of the
        // card under the cursor.
        control<CardGrid>(w, "fg")->setCurrentCell(3, 0);

        QVERIFY(run(w, u"cmdAdvance"_s));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 3);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(3, 0));
        QVERIFY(w.session().state().questionShown);
    }

    // The side of the current column decides; the other side holds the opposite marks, so
    // reading the wrong side would stop elsewhere.
    void filteredStepStopsWrapsAndComesBack_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("next");
        QTest::addColumn<QString>("previous");
        QTest::addRow("question side, buttons") << 0 << u"cmdAdvance"_s << u"cmdBack"_s;
        QTest::addRow("answer side, buttons") << 1 << u"cmdAdvance"_s << u"cmdBack"_s;
        QTest::addRow("question side, menu") << 0 << u"mnuAdvance"_s << u"mnuBack"_s;
        QTest::addRow("answer side, menu") << 1 << u"mnuAdvance"_s << u"mnuBack"_s;
    }

    void filteredStepStopsWrapsAndComesBack() {
        QFETCH(int, column);
        QFETCH(QString, next);
        QFETCH(QString, previous);
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterCheck1);
        // Rows 1 and 4 match on the side under test, rows 0, 2 and 3 on the other. A step forward
        // from row 1 must reach row 4; by the other side's marks it would stop at row 2.
        markSide(w, column, {0, 1, 0, 0, 1});
        markSide(w, 1 - column, {1, 0, 1, 1, 0});
        showFullCard(w, 1, column);

        // The presses form one sequence, each starting where the one before ended. The step from 1
        // reaches 4, the next press reveals it, and the third wraps round to 1. Backward, the
        // prompt of 1 is revealed first and then the step wraps to 4. The command members are
        // references to the fetched strings, which outlive the array.
        const struct {
            const QString &command;
            int row;
            bool fullCard;
        } presses[] = {
            {next, 4, false},    {next, 4, true},      {next, 1, false},
            {previous, 1, true}, {previous, 4, false},
        };
        for (const auto &press : presses) {
            QVERIFY(run(w, press.command));
            QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), press.row);
            QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), column);
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(),
                     press.fullCard ? fullCardOf(press.row, column) : promptOf(press.row, column));
        }
    }

    void stepWithoutAnotherMatchStaysOnItsCard_data() {
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<int>("filter");
        QTest::addColumn<QString>("command");
        // Row 2, where the test starts, is itself unset here, so the cursor has to stay even on a
        // card that does not match the filter. In the other list row 2 is the only match, and the
        // search comes full circle to it.
        const QList<int> noCheck2{0, 1, 0, 1, 0};
        const QList<int> onlyRow2Check1{0, 0, 1, 0, 0};
        QTest::addRow("no card in state 2, next") << noCheck2 << filterCheck2 << u"cmdAdvance"_s;
        QTest::addRow("no card in state 2, previous") << noCheck2 << filterCheck2 << u"cmdBack"_s;
        QTest::addRow("only the current card in state 1, next")
            << onlyRow2Check1 << filterCheck1 << u"cmdAdvance"_s;
        QTest::addRow("only the current card in state 1, previous")
            << onlyRow2Check1 << filterCheck1 << u"cmdBack"_s;
    }

    void stepWithoutAnotherMatchStaysOnItsCard() {
        QFETCH(QList<int>, states);
        QFETCH(int, filter);
        QFETCH(QString, command);
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filter);
        markSide(w, 0, states);
        showFullCard(w, 2, 0);

        // The test starts from a full card, so the first press counts as a step: it ends on the
        // same row but still turns the display back to the prompt. The second reveals it, and the
        // second round shows that this repeats.
        for (const bool fullCard : {false, true, false, true}) {
            QVERIFY(run(w, command));
            QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 2);
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(),
                     fullCard ? fullCardOf(2, 0) : promptOf(2, 0));
        }
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void oneRowListAlternatesPromptAndFullCard_data() {
        QTest::addColumn<QString>("command");
        QTest::addRow("表示＆次") << u"cmdAdvance"_s;
        QTest::addRow("表示＆前") << u"cmdBack"_s;
    }

    void oneRowListAlternatesPromptAndFullCard() {
        QFETCH(QString, command);
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterAll);
        // Choosing the group rebuilds the list and puts up its prompt at once, so here the first
        // press reveals, and the loop starts with the full card. Record 5 is shown in row 0, which
        // is why the cursor and the text are checked with different numbers.
        control<Selector>(w, "Combo1")->selectIndex(singleCardEntry);
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 1);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(5, 0));

        for (const bool fullCard : {true, false, true, false}) {
            QVERIFY(run(w, command));
            QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 0);
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(),
                     fullCard ? fullCardOf(5, 0) : promptOf(5, 0));
        }
    }

    void noStepFilterEntryLeavesTheCursor() {
        Session session(verbsFile());
        frmCard &w = session.window;
        // Index -1 means that no filter is chosen, so no row can match. The press still turns the
        // full card of row 2 into its prompt. Cycling from -1 goes one place on, to entry 0, just
        // as from any other index.
        control<Selector>(w, "Combo2")->setCurrentIndex(-1);
        showFullCard(w, 2, 0);

        QVERIFY(run(w, u"cmdAdvance"_s));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 2);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(2, 0));

        w.CycleStepFilter();
        QCOMPARE(control<Selector>(w, "Combo2")->index(), filterUnset);
    }

    // The hidden column stands for the answer side; states exist for sides 0 and 1 only.
    void stepFromTheHiddenColumnUsesTheAnswerSide() {
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterCheck1);
        markSide(w, 1, {0, 1, 0, 0, 1});
        markSide(w, 0, {1, 0, 1, 1, 0});
        // Column 2 is neither side, so the step has to read the answer marks. These lead from row
        // 1 to row 4, while the question marks would stop at row 2.
        control<CardGrid>(w, "fg")->setCurrentCell(1, 2);
        // Cleared by hand so that the press makes a step; with a question on show it could reveal
        // or prompt instead.
        w.session().state().questionShown = false;

        QVERIFY(run(w, u"cmdAdvance"_s));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 4);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(4, 1));
        // The display action brings the cursor back to the answer column.
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
        QCOMPARE(w.session().state().savedColumn, 1);
    }

    void checkOnTheHiddenColumnMarksTheAnswerSide() {
        Session session(verbsFile());
        frmCard &w = session.window;
        control<CardGrid>(w, "fg")->setCurrentCell(2, 2);

        QVERIFY(run(w, u"cmdCheck"_s));
        QCOMPARE(stateOf(w, 2, 0), Unset);
        QCOMPARE(stateOf(w, 2, 1), Check1);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 1), w.session().deck().check1Colour);
        // The caption shows the state of the answer side, the side just marked. The test chooses
        // no step filter, so the last entry is the one the window has at start-up with an empty
        // settings store.
        QVERIFY2(w.windowTitle().endsWith(captionTail(u"動詞"_s, u"チェック１"_s, u"未設定のみ"_s)),
                 qPrintable(w.windowTitle()));
    }

    void checkCyclesThroughTheThreeMarks_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("command");
        QTest::addRow("question side, button") << 0 << u"cmdCheck"_s;
        QTest::addRow("answer side, button") << 1 << u"cmdCheck"_s;
        QTest::addRow("answer side, menu") << 1 << u"mnuOKflg"_s;
    }

    void checkCyclesThroughTheThreeMarks() {
        QFETCH(int, column);
        QFETCH(QString, command);
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterAll);
        showPrompt(w, 3, column);
        // Kept from before the first press, because marking must leave the display as it is: the
        // prompt stays on show and is not revealed.
        const QString display = control<QTextEdit>(w, "Text1")->toPlainText();

        // Listed in the order of the presses, starting from an unmarked card, with the third press
        // returning to unset. The colours are read from the loaded deck, so the test does not
        // depend on particular colour values.
        const struct {
            int state;
            std::int32_t colour;
            const char16_t *name;
        } marks[] = {
            {Check1, w.session().deck().check1Colour, u"チェック１"},
            {Check2, w.session().deck().check2Colour, u"チェック２"},
            {Unset, w.session().deck().unsetColour, u"未設定"},
        };
        for (const auto &mark : marks) {
            QVERIFY(run(w, command));
            QCOMPARE(stateOf(w, 3, column), mark.state);
            QCOMPARE(stateOf(w, 3, 1 - column), Unset);
            QCOMPARE(control<CardGrid>(w, "fg")->cellColour(3, column), mark.colour);
            QCOMPARE(control<CardGrid>(w, "fg")->cellColour(3, 1 - column),
                     w.session().deck().unsetColour);
            const QString title = w.windowTitle();
            QVERIFY2(
                title.endsWith(captionTail(u"動詞"_s, QString::fromUtf16(mark.name), u"全て"_s)),
                qPrintable(title));
            QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 3);
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), display);
            QVERIFY(w.session().state().questionShown);
        }
    }

    // The cell's colour decides: with equal list colours the first matching one wins.
    void checkWithEqualColours_data() {
        QTest::addColumn<std::int32_t>("unset");
        QTest::addColumn<std::int32_t>("check1");
        QTest::addColumn<std::int32_t>("check2");
        QTest::addColumn<QList<int>>("states");
        QTest::addColumn<QList<std::int32_t>>("colours");
        // The white cell matches the unset colour first, so each press gives Check1 again, and the
        // cell stays white.
        QTest::addRow("check 1 equals unset") << white << white << green << QList<int>{1, 1, 1}
                                              << QList<std::int32_t>{white, white, white};
        // White becomes Check1 in yellow, yellow becomes Check2 in white, and that white is then
        // taken for unset, so the marks run 1, 2, 1, 2 and never come back to 0.
        QTest::addRow("check 2 equals unset") << white << yellow << white << QList<int>{1, 2, 1, 2}
                                              << QList<std::int32_t>{yellow, white, yellow, white};
        // After the first press the cell is yellow, which matches check 1 first, so each further
        // press gives Check2 again.
        QTest::addRow("check 2 equals check 1") << white << yellow << yellow << QList<int>{1, 2, 2}
                                                << QList<std::int32_t>{yellow, yellow, yellow};
    }

    void checkWithEqualColours() {
        QFETCH(std::int32_t, unset);
        QFETCH(std::int32_t, check1);
        QFETCH(std::int32_t, check2);
        QFETCH(QList<int>, states);
        QFETCH(QList<std::int32_t>, colours);
        Session session(verbsFile());
        frmCard &w = session.window;
        w.session().deck().unsetColour = unset;
        w.session().deck().check1Colour = check1;
        w.session().deck().check2Colour = check2;
        // The rebuild paints the cells in the new colours. Without it they would keep the old
        // ones, and the press, which goes by the cell's colour, would start from the wrong place.
        // The cursor is set afterwards.
        w.RefreshList();
        control<CardGrid>(w, "fg")->setCurrentCell(2, 0);

        for (qsizetype i = 0; i < states.size(); ++i) {
            QVERIFY(run(w, u"cmdCheck"_s));
            QCOMPARE(stateOf(w, 2, 0), states[i]);
            QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 0), colours[i]);
        }
    }

    void checkOnAColourOfNoMarkChangesNothing() {
        Session session(verbsFile());
        frmCard &w = session.window;
        // A widget has focus only in an active window, so the check at the end needs the window
        // shown and activated first.
        QVERIFY(showActive(w));
        showPrompt(w, 1, 0);
        const QString caption = w.windowTitle();
        // The cells keep the old unset colour, which is now no list colour at all.
        w.session().deck().unsetColour = 0x123456;
        // The caption is emptied and the focus moved away so that the last two checks prove
        // something: the command has to write the caption again and give the focus back to the
        // list even though it marks nothing.
        w.setWindowTitle(QString());
        control<QPushButton>(w, "disp")->setFocus();

        QVERIFY(run(w, u"cmdCheck"_s));
        QCOMPARE(stateOf(w, 1, 0), Unset);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(1, 0), white);
        QCOMPARE(w.windowTitle(), caption);
        QVERIFY(control<CardGrid>(w, "fg")->hasFocus());
    }

    void markedRowStaysInACheckStateListUntilTheRebuild() {
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo1")->selectIndex(unsetOnlyEntry);
        // No card is marked yet, so all six records are listed and row 1 holds record 1.
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 6);
        control<CardGrid>(w, "fg")->setCurrentCell(1, 0);

        QVERIFY(run(w, u"cmdCheck"_s));
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 6);
        QCOMPARE(control<CardGrid>(w, "fg")->recordOfRow(1), 1);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(1, 0), w.session().deck().check1Colour);
        // The first and the last entry have the same text but come from different selectors: one
        // is the group entry, the other the step filter.
        QVERIFY2(w.windowTitle().endsWith(
                     captionTail(u"未設定のみ"_s, u"チェック１"_s, u"未設定のみ"_s)),
                 qPrintable(w.windowTitle()));

        w.RefreshList();
        // Only the rebuild applies the entry's condition again. Record 1 now has a mark on its
        // question side and drops out, leaving five rows.
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 5);
        for (int row = 0; row < control<CardGrid>(w, "fg")->rowCount(); ++row)
            QCOMPARE_NE(control<CardGrid>(w, "fg")->recordOfRow(row), 1);
    }

    void emptyListIgnoresTheCommands_data() {
        QTest::addColumn<QString>("command");
        for (const char16_t *name :
             {u"cmdAdvance", u"cmdBack", u"cmdCheck", u"mnuAdvance", u"mnuBack", u"mnuOKflg"})
            QTest::addRow("%s", qPrintable(QString::fromUtf16(name))) << QString::fromUtf16(name);
    }

    void emptyListIgnoresTheCommands() {
        QFETCH(QString, command);
        const QString path =
            writeFile(folder, u"verbs.txt"_s,
                      cp932Lines({u"<グループ>,空"_s, u"<グループ>,動詞"_s, cardLine(cards[0])}));
        Session session(path);
        frmCard &w = session.window;
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 0);
        const QString caption = w.windowTitle();

        // Run twice because a step command alternates between prompting and revealing, and both
        // have to leave an empty list alone.
        QVERIFY(run(w, command));
        QVERIFY(run(w, command));
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 0);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), QString());
        QCOMPARE(w.windowTitle(), caption);
        QCOMPARE(stateOf(w, 0, 0), Unset);
        QCOMPARE(stateOf(w, 0, 1), Unset);
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void nextGroupFromTheSearchEntryGoesToEntryZero() {
        Session session(verbsFile());
        frmCard &w = session.window;
        // The answer is queued first, since choosing the search entry opens the input box during
        // the call. Only hablar contains an h, so the search lists one card.
        session.dialogs.expectInput(u"h"_s);
        control<Selector>(w, "Combo1")->selectIndex(searchEntry);
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 1);

        // The search entry is the last one, so moving on wraps to entry 0, and the remembered
        // group index has to follow.
        QVERIFY(run(w, u"mnuNext"_s));
        QCOMPARE(control<Selector>(w, "Combo1")->index(), verbsEntry);
        QCOMPARE(w.session().state().previousGroupIndex, verbsEntry);
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 5);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(),
                 promptOf(control<CardGrid>(w, "fg")->currentRow(), 0));
        QVERIFY(session.dialogs.allAnswered());
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void previousGroupFromEntryZeroAsksForTheSearchKey() {
        Session session(verbsFile());
        frmCard &w = session.window;
        session.dialogs.expectInput(u"h"_s);

        // Going back from entry 0 wraps to the search entry, which asks for a key just as if it
        // had been chosen by hand. The key h finds record 3, now in row 0.
        QVERIFY(run(w, u"mnuBack2"_s));
        QCOMPARE(control<Selector>(w, "Combo1")->index(), searchEntry);
        QCOMPARE(session.dialogs.transcript().last(),
                 u"input|検索|検索キーを入力してください。|"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 1);
        QCOMPARE(control<CardGrid>(w, "fg")->recordOfRow(0), 3);
        QCOMPARE(w.session().state().searchKey, u"h"_s);
        QVERIFY(session.dialogs.allAnswered());
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void groupSteppingVisitsEveryEntryInOrder() {
        Session session(verbsFile());
        frmCard &w = session.window;
        // A card in each state, so that no check-state entry is empty.
        w.session().deck().cards[0].checkState[0] = Check1;
        // Together with the line before, this gives the check 1 and check 2 entries one card each.
        // An empty entry would send the selector back to where it came from, and the walk would
        // not get past it.
        w.session().deck().cards[1].checkState[0] = Check2;

        // The walk starts at entry 0, so the first stop is entry 1, and entry 0 comes last after
        // the wrap. The loop after this one starts there too and goes the other way round, meeting
        // the search entry first.
        for (const int entry : {singleCardEntry, unsetOnlyEntry, check1OnlyEntry, check2OnlyEntry,
                                allCardsEntry, searchEntry, verbsEntry}) {
            if (entry == searchEntry)
                session.dialogs.expectInput(QString());
            QVERIFY(run(w, u"mnuNext"_s));
            QCOMPARE(control<Selector>(w, "Combo1")->index(), entry);
            QVERIFY(control<CardGrid>(w, "fg")->rowCount() > 0);
            QVERIFY(w.session().state().questionShown);
        }
        for (const int entry : {searchEntry, allCardsEntry, check2OnlyEntry, check1OnlyEntry,
                                unsetOnlyEntry, singleCardEntry, verbsEntry}) {
            if (entry == searchEntry)
                session.dialogs.expectInput(QString());
            QVERIFY(run(w, u"mnuBack2"_s));
            QCOMPARE(control<Selector>(w, "Combo1")->index(), entry);
        }
        QVERIFY(session.dialogs.allAnswered());
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void groupStepOntoAnEmptyEntryReturns_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("startEntry");
        QTest::addColumn<int>("rowsOfStartEntry");
        // Both cases run into the same empty entry, check 2: it follows entry 3 and comes before
        // entry 5. Only record 1 is marked, so the check 1 entry lists one row and the entry for
        // all cards lists six.
        QTest::addRow("next from チェック１のみ") << u"mnuNext"_s << check1OnlyEntry << 1;
        QTest::addRow("previous from 全表示") << u"mnuBack2"_s << allCardsEntry << 6;
    }

    void groupStepOntoAnEmptyEntryReturns() {
        QFETCH(QString, command);
        QFETCH(int, startEntry);
        QFETCH(int, rowsOfStartEntry);
        Session session(verbsFile());
        frmCard &w = session.window;
        w.session().deck().cards[1].checkState[0] = Check1;
        control<Selector>(w, "Combo1")->selectIndex(startEntry);
        const QString noResult = u"message|検索結果|検索結果が０件です。"_s;

        // The second press must behave like the first. It does so only if the selector and the
        // remembered index are both back at the starting entry; otherwise it would move on from
        // the empty one. The transcript count shows exactly one message for each press.
        for (int press = 1; press <= 2; ++press) {
            session.dialogs.expectMessage();
            QVERIFY(run(w, command));
            QCOMPARE(session.dialogs.transcript().count(noResult), press);
            QCOMPARE(control<Selector>(w, "Combo1")->index(), startEntry);
            QCOMPARE(w.session().state().previousGroupIndex, startEntry);
            QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), rowsOfStartEntry);
            QVERIFY(w.session().state().questionShown);
        }
        QVERIFY(session.dialogs.allAnswered());
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    void cycleStepFilterRunsThroughTheFourEntries() {
        Session session(verbsFile());
        frmCard &w = session.window;
        control<Selector>(w, "Combo2")->selectIndex(filterUnset);
        showPrompt(w, 2, 1);
        const QString display = control<QTextEdit>(w, "Text1")->toPlainText();

        // Four presses return to the starting entry and the fifth shows that the round begins
        // again. Changing the filter alters only the caption; the cursor and the prompt on show
        // have to stay as they are.
        const std::pair<int, const char16_t *> order[] = {{1, u"チェック１のみ"},
                                                          {2, u"チェック２のみ"},
                                                          {3, u"全て"},
                                                          {0, u"未設定のみ"},
                                                          {1, u"チェック１のみ"}};
        for (const auto &[index, text] : order) {
            w.CycleStepFilter();
            QCOMPARE(control<Selector>(w, "Combo2")->index(), index);
            QVERIFY2(w.windowTitle().endsWith(
                         captionTail(u"動詞"_s, u"未設定"_s, QString::fromUtf16(text))),
                     qPrintable(w.windowTitle()));
            QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 2);
            QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
            QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), display);
        }
    }

    void stepFilterMenuEntriesSelectTheirEntry_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addRow("mnuNoSetOnly") << u"mnuNoSetOnly"_s << 0 << u"未設定のみ"_s;
        QTest::addRow("mnuCheck1Only") << u"mnuCheck1Only"_s << 1 << u"チェック１のみ"_s;
        QTest::addRow("mnuCheck2Only") << u"mnuCheck2Only"_s << 2 << u"チェック２のみ"_s;
        QTest::addRow("mnuAllDispSet") << u"mnuAllDispSet"_s << 3 << u"全て"_s;
    }

    void stepFilterMenuEntriesSelectTheirEntry() {
        QFETCH(QString, entry);
        QFETCH(int, index);
        QFETCH(QString, text);
        Session session(verbsFile());
        frmCard &w = session.window;
        // Starts from a different entry than the one to be chosen, so the menu command has to make
        // a change: for index 3 the start is (3 + 1) % 4 = 0.
        control<Selector>(w, "Combo2")->selectIndex((index + 1) % 4);
        showPrompt(w, 3, 0);

        QVERIFY(run(w, entry));
        QCOMPARE(control<Selector>(w, "Combo2")->index(), index);
        QVERIFY2(w.windowTitle().endsWith(captionTail(u"動詞"_s, u"未設定"_s, text)),
                 qPrintable(w.windowTitle()));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 3);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(3, 0));
    }

    void everyCommandEndsWithTheFocusInTheList_data() {
        QTest::addColumn<QString>("command");
        for (const char16_t *name :
             {u"cmdAdvance", u"cmdBack", u"cmdCheck", u"mnuAdvance", u"mnuBack", u"mnuOKflg",
              u"mnuNext", u"mnuBack2", u"mnuNoSetOnly", u"mnuCheck1Only", u"mnuCheck2Only",
              u"mnuAllDispSet"})
            QTest::addRow("%s", qPrintable(QString::fromUtf16(name))) << QString::fromUtf16(name);
    }

    void everyCommandEndsWithTheFocusInTheList() {
        QFETCH(QString, command);
        Session session(verbsFile());
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Entry 1 has neighbours that need no dialog: forward comes the unset entry, which has
        // cards since nothing is marked, and backward the verbs group. From entry 0 the command
        // for the previous group would open the search input.
        control<Selector>(w, "Combo1")->selectIndex(singleCardEntry);
        control<Selector>(w, "Combo2")->selectIndex(filterAll);
        // The focus starts on another control and is checked there, so that finding it in the list
        // afterwards is the command's doing.
        control<QPushButton>(w, "disp")->setFocus();
        QVERIFY(control<QPushButton>(w, "disp")->hasFocus());

        QVERIFY(run(w, command));
        QVERIFY(control<CardGrid>(w, "fg")->hasFocus());
        QCOMPARE(QApplication::focusWidget(), control<CardGrid>(w, "fg"));
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }
};

MIPORA_TEST_MAIN(SteppingTest)
#include "test_stepping.moc"
