/*
 * Runs a StudySession over plain values, with no window, and checks what it shows, remembers and
 * saves. The fixture deck is loaded once before the tests, and each test function builds its own
 * session on it. One group plays scripted clicks, steps and check presses against a cursor that
 * lasts through the script. Another feeds view-file lines through parseViewLine and takeViewLine,
 * with the selector indexes gathered in a SelectorIndexes beside the session, and then reads back
 * the state, the selectors, the fonts and colours, or a save.
 */
#include "support/test_environment.h"

#include "deck/load_card_data.h"
#include "session/study_session.h"
#include "settings/view_settings_format.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// One command to the session and the state after it. The list is the fixture's six cards in
// the read order, row r holding record r, under group entry 0.
//   "click R C": the cursor is put on row R, column C, and the card shown;
//   "next", "previous": a step through the list, as the step buttons make it;
//   "check": a check press on the cell under the cursor.
struct Turn {
    // studyFlow splits this at single spaces and takes the words by position, so spacing matters.
    // A first word it does not know moves nothing and shows the card under the cursor once more,
    // as a repeated click would.
    QString command;
    int row = 0;       // the cursor's row after it
    int side = 0;      // the side on show
    bool full = false; // whether the full card is on show
    int mark = 0;      // the mark of the side on show
};
using Turns = QList<Turn>;

// The fixture's records: 0 el perro, 1 gato, 2 comer, 3 casa, 4 beber, 5 la mesa; its group
// selector has 11 entries, the last of them "検索".
constexpr int cardCount = 6;
// Entries count from 0, so the last of eleven is 10. initTestCase compares this and cardCount with
// the loaded deck, so a changed fixture stops the run there.
constexpr int lastGroupEntry = 10;
constexpr int q = questionSide;
constexpr int a = answerSide;

// The mark may be left out for a side that has none, so the tables name a mark only where one is
// expected.
Turn turn(const QString &command, int row, int side, bool full, int mark = Unset) {
    return {command, row, side, full, mark};
}

// What a view file's lines leave in the session, in a few words.
QString restoredState(const StudySession &session) {
    const WindowState &state = session.state();
    QStringList rows;
    for (int row : state.savedRow)
        rows << QString::number(row);
    QStringList marks;
    // Cards go up in order and the question comes before the answer, which fixes the order of the
    // marks in the text. A mark of 0 fails the condition and is left out; mark 1 on card 1's
    // question reads "1.0=1".
    for (int card = 0; card <= session.deck().lastRecordIndex(); ++card)
        for (int side : {q, a})
            if (const int mark = session.deck().markOf(card, side))
                marks << u"%1.%2=%3"_s.arg(card).arg(side).arg(mark);
    // These are marks for cards the deck does not have. They get their own word, so a mark that
    // lands on the wrong side of the deck's end shows up as a difference.
    for (const auto &[place, mark] : session.unplacedMarks())
        marks << u"beyond %1.%2=%3"_s.arg(place.first).arg(place.second).arg(mark);
    // With no marks the fifth place is empty and two spaces remain before "state". The expected
    // strings in restore_data hold both.
    return u"key '%1' column %2 order %3 rows %4 marks %5 state %6 at %7,%8"_s.arg(state.searchKey)
        .arg(state.savedColumn)
        .arg(static_cast<int>(state.sortOrder))
        .arg(rows.join(u' '))
        .arg(marks.join(u' '))
        .arg(static_cast<int>(state.windowStateRead))
        .arg(state.leftRead)
        .arg(state.topRead);
}
} // namespace

// The turns column travels through QVariant, and Qt derives the list's metatype from its
// element's. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Turn)

// The study flow as the session decides it over plain values: what a click, a step and a
// check press show, where the selectors go round, what a view file restores and a save holds.
class StudySessionTest : public QObject {
    Q_OBJECT

    CardDeck loaded;

    // Start-up is marked as done because showCard remembers no row or column before that. Without
    // it, studyFlow's check of savedRow[0] would fail as soon as the cursor left row 0.
    StudySession freshSession() {
        StudySession session(loaded);
        session.resetView();
        session.state().startupDone = true;
        return session;
    }

private slots:
    // Qt Test runs this before the other functions and skips them if it fails. The file name has
    // to be set first, since LoadCardData gets nothing but the deck; a result that tests as true
    // means that loading failed.
    void initTestCase() {
        loaded.dataFileName = testDataPath(u"list_entries.txt"_s);
        QVERIFY(!LoadCardData(loaded));
        QCOMPARE(loaded.lastRecordIndex(), cardCount - 1);
        QCOMPARE(loaded.lastGroupIndex(), lastGroupEntry);
    }

    void studyFlow_data() {
        QTest::addColumn<QString>("stepFilter");
        QTest::addColumn<Turns>("turns");

        // rowOfStep receives the filter as the entry's text, not as its index, so the rows carry
        // names.
        const QString all = allFilterEntryName;
        QTest::addRow("the same card shown again reveals it, and then its prompt again")
            << all
            << Turns{turn(u"click 0 0"_s, 0, q, false), turn(u"click 0 0"_s, 0, q, true),
                     turn(u"click 0 0"_s, 0, q, false)};
        QTest::addRow("another card shows its prompt")
            << all
            << Turns{turn(u"click 0 0"_s, 0, q, false), turn(u"click 0 0"_s, 0, q, true),
                     turn(u"click 3 0"_s, 3, q, false)};
        QTest::addRow("the other column of the same card shows that side's prompt")
            << all
            << Turns{turn(u"click 2 0"_s, 2, q, false), turn(u"click 2 0"_s, 2, q, true),
                     turn(u"click 2 1"_s, 2, a, false), turn(u"click 2 1"_s, 2, a, true)};
        // The click on column 2 comes back from showCard as column 1. The following click on
        // column 1 is therefore the same cell again and reveals the card instead of starting a new
        // prompt.
        QTest::addRow("the hidden record column stands for the answer column")
            << all << Turns{turn(u"click 1 2"_s, 1, a, false), turn(u"click 1 1"_s, 1, a, true)};
        // While a prompt is on show, rowOfStep gives back the same row, and showing the same card
        // again turns it full. Walking through the list thus takes two steps a card: row 1 prompt,
        // row 1 full, row 2 prompt, row 2 full.
        QTest::addRow("a step reveals a prompt where it stands and moves on from a full card")
            << all
            << Turns{turn(u"click 1 0"_s, 1, q, false), turn(u"next"_s, 1, q, true),
                     turn(u"next"_s, 2, q, false), turn(u"next"_s, 2, q, true),
                     turn(u"previous"_s, 1, q, false)};
        // From the full card in row 5 the next row would be 6, which does not exist, so the step
        // lands on row 0. The column stays 1, so the answer side stays on show.
        QTest::addRow("a step goes round past the last row")
            << all
            << Turns{turn(u"click 5 1"_s, 5, a, false), turn(u"next"_s, 5, a, true),
                     turn(u"next"_s, 0, a, false)};
        QTest::addRow("a step back goes round past the first row")
            << all
            << Turns{turn(u"click 0 0"_s, 0, q, false), turn(u"previous"_s, 0, q, true),
                     turn(u"previous"_s, 5, q, false)};
        QTest::addRow("a check press goes round unset, check 1, check 2")
            << all
            << Turns{turn(u"click 4 1"_s, 4, a, false), turn(u"check"_s, 4, a, false, Check1),
                     turn(u"check"_s, 4, a, false, Check2), turn(u"check"_s, 4, a, false, Unset)};
        QTest::addRow("a check press marks the side on show, not the other")
            << all
            << Turns{turn(u"click 4 2"_s, 4, a, false), turn(u"check"_s, 4, a, false, Check1),
                     turn(u"click 4 0"_s, 4, q, false, Unset),
                     turn(u"click 4 1"_s, 4, a, false, Check1)};
        // Cards 3 and 1 get the mark. From the full card 1 the step passes over the unmarked card
        // 2 to card 3, and from the full card 3 it passes 4, 5 and 0 to reach 1 again.
        QTest::addRow("a marked-only filter steps to the marked cards only, round the end")
            << markedOnlyEntryNames[Check1]
            << Turns{turn(u"click 3 0"_s, 3, q, false),   turn(u"check"_s, 3, q, false, Check1),
                     turn(u"click 1 0"_s, 1, q, false),   turn(u"check"_s, 1, q, false, Check1),
                     turn(u"next"_s, 1, q, true, Check1), turn(u"next"_s, 3, q, false, Check1),
                     turn(u"next"_s, 3, q, true, Check1), turn(u"next"_s, 1, q, false, Check1)};
        // No card has Check2, so each step gives back row 2, and showing the same card again
        // switches between prompt and full.
        QTest::addRow("a marked-only filter with no other such card stays, revealing in turn")
            << markedOnlyEntryNames[Check2]
            << Turns{turn(u"click 2 0"_s, 2, q, false), turn(u"next"_s, 2, q, true),
                     turn(u"next"_s, 2, q, false), turn(u"previous"_s, 2, q, true)};
        // This name differs from allFilterEntryName: under that one the second "next" would go to
        // row 3, here it stays in row 2.
        QTest::addRow("an entry that is no filter leaves the cursor, revealing in turn")
            << allCardsEntryName
            << Turns{turn(u"click 2 0"_s, 2, q, false), turn(u"next"_s, 2, q, true),
                     turn(u"next"_s, 2, q, false)};
    }

    void studyFlow() {
        QFETCH(QString, stepFilter);
        QFETCH(Turns, turns);
        StudySession session = freshSession();
        ListCursor cursor;
        // The list is in read order, so row and record are the same number. In a sorted or
        // filtered list they would differ, which is why rowOfStep takes the mapping as an
        // argument.
        const auto recordOfRow = [](int row) { return row; };
        // Kept from turn to turn, because a check press shows no card: the comparisons after it
        // use what the last showCard returned.
        CardOnShow shown;
        for (const Turn &expected : turns) {
            const QStringList words = expected.command.split(u' ');
            if (words[0] == u"click") {
                cursor.row = words[1].toInt();
                cursor.column = words[2].toInt();
            } else if (words[0] == u"next" || words[0] == u"previous") {
                const int direction = words[0] == u"next" ? 1 : -1;
                // A step only works out the row. The card is shown by the same showCard call that
                // serves a click.
                cursor.row =
                    session.rowOfStep(stepFilter, cursor, direction, cardCount, recordOfRow);
            }
            if (words[0] == u"check") {
                const int column = columnOfCheckPress(cursor.column);
                const int mark = session.deck().markOf(cursor.row, sideOfColumn(column));
                // A press is described by the colour the cell has now, not by its mark, so the
                // present mark is looked up in the colour table first. A cell with Check1's
                // colour, for example, goes on to Check2.
                const std::optional<CheckPressed> press = session.pressCheck(
                    cursor.row, column, session.deck().markColours()[static_cast<size_t>(mark)]);
                QVERIFY(press);
                QCOMPARE(press->side, expected.side);
            } else {
                // The column is taken back from the result because showCard may change it, as it
                // does for the hidden record column. Later steps and presses must start from the
                // changed one.
                shown = session.showCard(cursor, cursor.row);
                cursor.column = shown.column;
            }
            // A script has many turns under a single row name, so the command is handed to
            // QVERIFY2 to tell in a failure message which turn went wrong.
            const QByteArray what = expected.command.toUtf8();
            QVERIFY2(cursor.row == expected.row, what);
            QVERIFY2(shown.side == expected.side, what);
            QVERIFY2(shown.fullCard == expected.full, what);
            QVERIFY2(session.deck().markOf(cursor.row, shown.side) == expected.mark, what);
            // The card on show is the one under the cursor, and what it shows of it.
            const QStringList lines =
                cardDisplayLines(session.deck().card(cursor.row), shown.side, shown.fullCard);
            QVERIFY2(shown.text == lines.join(u'\n'), what);
            // The cursor's group entry is never set here, so the row is remembered under entry 0.
            QVERIFY2(session.state().savedRow[0] == cursor.row, what);
        }
    }

    void beforeTheStartUpNothingIsRemembered() {
        StudySession session = freshSession();
        session.state().startupDone = false;
        session.state().savedRow[0] = 4;
        // The click asks for row 2, column 1. Neither may be stored: the remembered row stays 4
        // and the column stays 0.
        const CardOnShow shown = session.showCard({.row = 2, .column = 1, .groupEntry = 0}, 2);
        QCOMPARE(shown.fullCard, false);
        QCOMPARE(session.state().savedRow[0], 4);
        QCOMPARE(session.state().savedColumn, 0);
        // The second argument is the length of the list. Row 4 exists among five rows, numbered 0
        // to 4, but not among four.
        QCOMPARE(session.rememberedRow(0, 5), 4);
        // A list shorter than the remembered row starts at its first.
        QCOMPARE(session.rememberedRow(0, 4), 0);
    }

    void aCellInNoListColourIsNotMarked() {
        StudySession session = freshSession();
        // The colour belongs to none of the marks, so there is no mark to advance from. The press
        // then returns no value and the card keeps its state.
        QVERIFY(!session.pressCheck(0, 0, 0x123456));
        QCOMPARE(session.deck().markOf(0, q), Unset);
    }

    void selectorsGoRound_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("nextGroup");
        QTest::addColumn<int>("previousGroup");
        QTest::addColumn<int>("nextStepFilter");

        QTest::addRow("the first entries") << 0 << 1 << lastGroupEntry << 1;
        QTest::addRow("the step filter's last entry") << 3 << 4 << 2 << 0;
        // The same entry number is tried on both selectors, but the step filter has only entries 0
        // to 3. The -1 tells the test not to ask it about entry 10.
        QTest::addRow("the group selector's last entry") << lastGroupEntry << 0 << 9 << -1;
    }

    void selectorsGoRound() {
        QFETCH(int, entry);
        QFETCH(int, nextGroup);
        QFETCH(int, previousGroup);
        QFETCH(int, nextStepFilter);
        const StudySession session = freshSession();
        QCOMPARE(session.nextGroupEntry(entry), nextGroup);
        QCOMPARE(session.previousGroupEntry(entry), previousGroup);
        if (nextStepFilter >= 0)
            QCOMPARE(StudySession::nextStepFilterEntry(entry), nextStepFilter);
    }

    void restore_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("groupEntry");
        QTest::addColumn<int>("stepFilterEntry"); // -1: the restore fails

        const QString nothing = u"key '' column 0 order 0 rows 0 0 0 0 0 0 0 0 0 0 0 marks "
                                u" state 0 at 500,500"_s;
        QTest::addRow("no lines") << QStringList{} << nothing << 0 << 0;
        // The two コンボ lines, with 3 and 2, do not appear in the state text. They reach the
        // session's answer through SelectorIndexes and restoredSelectors.
        QTest::addRow("the state's own lines")
            << QStringList{u"<検索キー>,casa"_s,
                           u"<ウィンドウ状態>,2"_s,
                           u"<リスト選択列>,1"_s,
                           u"<リストソート状態>,2"_s,
                           u"<コンボ１インデックス>,3"_s,
                           u"<コンボ２インデックス>,2"_s,
                           u"<ウィンドウの位置（左）>,120"_s,
                           u"<ウィンドウの位置（上）>,40"_s}
            << u"key 'casa' column 1 order 2 rows 0 0 0 0 0 0 0 0 0 0 0 marks  state 2 at 120,40"_s
            << 3 << 2;
        QTest::addRow("the hidden record column as the list column is the answer column")
            << QStringList{u"<リスト選択列>,2"_s}
            << u"key '' column 1 order 0 rows 0 0 0 0 0 0 0 0 0 0 0 marks  state 0 at 500,500"_s
            << 0 << 0;
        // A line gives the group entry and then its row: "2,4" puts 4 in the third place. Entry 11
        // is past the last one, 10, so its row is stored nowhere.
        QTest::addRow("rows by entry; one beyond the entries is dropped")
            << QStringList{u"<Row>,2,4"_s, u"<Row>,11,3"_s, u"<Row>,0,1"_s}
            << u"key '' column 0 order 0 rows 1 0 4 0 0 0 0 0 0 0 0 marks  state 0 at 500,500"_s
            << 0 << 0;
        // A line gives card, side and mark. Card 1 first gets 2 and then 1, which stays. Card 7 is
        // past the deck's last, 5, and is kept apart; card 9 is too, but its later 0 takes the
        // mark away again.
        QTest::addRow("marks on the cards, and beyond them kept; a later line wins")
            << QStringList{u"<Chk>,1,0,2"_s, u"<Chk>,7,1,1"_s, u"<Chk>,9,0,2"_s, u"<Chk>,9,0,0"_s,
                           u"<Chk>,1,0,1"_s}
            << u"key '' column 0 order 0 rows 0 0 0 0 0 0 0 0 0 0 0 marks 1.0=1 beyond 7.1=1 "
               u"state 0 at 500,500"_s
            << 0 << 0;
        QTest::addRow("a group entry the deck does not have lists the first")
            << QStringList{u"<コンボ１インデックス>,11"_s, u"<コンボ２インデックス>,3"_s} << nothing
            << 0 << 3;
        // Step filter entries end at 3, so 4 yields no value, shown as -1. The group entry is
        // still reported as read.
        QTest::addRow("a step filter entry that does not exist fails the restore")
            << QStringList{u"<コンボ１インデックス>,4"_s, u"<コンボ２インデックス>,4"_s} << nothing
            << 4 << -1;
    }

    void restore() {
        QFETCH(QStringList, lines);
        QFETCH(QString, state);
        QFETCH(int, groupEntry);
        QFETCH(int, stepFilterEntry);
        // freshSession would not do here, since the mark has to be set before resetView to show
        // that the reset removes it.
        StudySession session(loaded);
        session.deck().setMark(0, q, Check2); // a mark before the restore is gone
        session.resetView();
        SelectorIndexes read;
        for (const QString &text : lines) {
            const ViewLine line = parseViewLine(text, session.deck().dataMax);
            // A key misspelt in the table would parse as another kind of line and might change
            // nothing. This check stops the test before that can pass for a restored default.
            QCOMPARE(line.kind, ViewLine::Kind::Value);
            session.takeViewLine(line, read);
        }
        QCOMPARE(restoredState(session), state);
        // The indexes are judged only after all lines are in, because a later line may replace an
        // earlier one.
        const StudySession::RestoredSelectors restored = session.restoredSelectors(read);
        QCOMPARE(restored.groupEntry, groupEntry);
        QCOMPARE(restored.stepFilterEntry.value_or(-1), stepFilterEntry);

        // The default view that a failed restore falls back to keeps no row and no mark.
        session.resetToDefaultView();
        QVERIFY(std::ranges::all_of(session.state().savedRow, [](int row) { return row == 0; }));
        QVERIFY(session.unplacedMarks().empty());
        // Card 1's question is the one that the marks row above has set, so for that row this
        // shows the mark being removed.
        QCOMPARE(session.deck().markOf(1, q), Unset);
    }

    void lookRead_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("look");

        // The text names the window state, the two fonts as name/size/bold/italic, and the
        // background and text colours. A dash is a value that no line gave.
        QTest::addRow("nothing") << QStringList{} << u"state - text - list - colours - -"_s;
        QTest::addRow("each part of a font, the last line of a part wins")
            << QStringList{u"<テキスト文字フォント名>,Serif"_s, u"<テキスト文字フォントサイズ>,9"_s,
                           u"<テキスト文字フォント太字>,True"_s,
                           u"<テキスト文字フォント斜体>,True"_s,
                           u"<テキスト文字フォントサイズ>,20"_s}
            << u"state - text Serif/20/1/1 list - colours - -"_s;
        // False was read and shows as 0, which differs from the dash of a part that was not read.
        QTest::addRow("one part of the list font, the rest as the control has it")
            << QStringList{u"<リスト文字フォント斜体>,False"_s}
            << u"state - text - list -/-/-/0 colours - -"_s;
        QTest::addRow("a size beyond any screen's is capped")
            << QStringList{u"<リスト文字フォントサイズ>,90000"_s}
            << u"state - text - list -/500/-/- colours - -"_s;
        // The name was the only part given, so dropping it leaves no font at all: one dash, not
        // four.
        QTest::addRow("a name no font can have is dropped")
            << QStringList{u"<テキスト文字フォント名>,"_s + QString(257, u'x')}
            << u"state - text - list - colours - -"_s;
        QTest::addRow("the display's colours and the window state")
            << QStringList{u"<テキスト背景色>,255"_s, u"<テキスト文字色>,65280"_s,
                           u"<ウィンドウ状態>,1"_s}
            << u"state 1 text - list - colours 255 65280"_s;
    }

    void lookRead() {
        QFETCH(QStringList, lines);
        QFETCH(QString, look);
        StudySession session = freshSession();
        SelectorIndexes read;
        for (const QString &text : lines)
            session.takeViewLine(parseViewLine(text, session.deck().dataMax), read);
        const auto part = [](const auto &value) {
            return value ? QString::number(*value) : u"-"_s;
        };
        const auto font = [&part](const std::optional<FontRead> &font) {
            if (!font)
                return u"-"_s;
            // All four values go in by one call, which replaces the places in a single pass. A
            // percent sign inside a font name is therefore not taken for a place.
            return u"%1/%2/%3/%4"_s.arg(font->name.value_or(u"-"_s), part(font->pointSize),
                                        part(font->bold), part(font->italic));
        };
        const LookRead taken = session.takeLookRead();
        const std::optional<int> state =
            taken.windowState ? std::optional(static_cast<int>(*taken.windowState)) : std::nullopt;
        QCOMPARE(u"state %1 text %2 list %3 colours %4 %5"_s.arg(
                     part(state), font(taken.textFont), font(taken.listFont),
                     part(taken.textBackColour), part(taken.textForeColour)),
                 look);
        // Taken once: the next read starts with nothing.
        QVERIFY(!session.takeLookRead().textFont);
    }

    void aSaveHoldsTheMarksInOrderAndTheListColumn_data() {
        QTest::addColumn<int>("currentColumn");
        QTest::addColumn<int>("listColumn");

        QTest::addRow("the cursor's column") << 0 << 0;
        // Column -1 means that no cell is current. The 1 then comes from the list column line that
        // the test feeds in; in the row above, the cursor's 0 wins over that same line.
        QTest::addRow("an empty list: the remembered column") << -1 << 1;
    }

    void aSaveHoldsTheMarksInOrderAndTheListColumn() {
        QFETCH(int, currentColumn);
        QFETCH(int, listColumn);
        StudySession session = freshSession();
        SelectorIndexes read;
        // The marks arrive out of order, and card 8 lies beyond the deck. Card 0's mark is set
        // directly afterwards, so the save has to merge and sort marks from both places.
        for (const QString &text :
             {u"<Chk>,8,0,2"_s, u"<Chk>,3,1,1"_s, u"<リスト選択列>,1"_s, u"<ウィンドウ状態>,2"_s})
            session.takeViewLine(parseViewLine(text, session.deck().dataMax), read);
        session.deck().setMark(0, a, Check2);
        session.state().restoreGeometry = {.height = 300, .width = 400, .top = 10, .left = 20};

        // The window has reported no state yet, so none of the numbers in outer may reach the
        // save; restoreGeometry supplies them.
        const ViewSettings saved = session.viewToSave({.reportedState = std::nullopt,
                                                       .maximisedReported = false,
                                                       .outer = {4000, 9000, 1, 2},
                                                       .positionKnown = true,
                                                       .currentColumn = currentColumn,
                                                       .groupSelectorIndex = 3,
                                                       .stepFilterIndex = 1});

        QList<QList<int>> marks;
        for (const CheckMark &mark : saved.checkMarks)
            marks << QList<int>{mark.card, mark.side, mark.state};
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE(marks, (QList<QList<int>>{{0, a, 2}, {3, a, 1}, {8, q, 2}}));
        QCOMPARE(saved.listColumn, listColumn);
        QCOMPARE(saved.groupSelectorIndex, 3);
        QCOMPARE(saved.stepFilterIndex, 1);
        // A maximised state read and not yet reported writes the normal geometry.
        QCOMPARE(saved.windowState, 2);
        QCOMPARE(saved.windowHeight, 300);
        QCOMPARE(saved.windowLeft, 20);
        QCOMPARE(saved.savedRow, session.state().savedRow);
    }

    void marksWrittenElsewhereAreTaken() {
        StudySession session = freshSession();
        // Set beforehand so that the check below can show that a successful take clears it.
        session.setViewFileNeedsBackup(true);
        session.deck().setMark(0, q, Check1);
        session.deck().setMark(1, q, Check1);
        ViewFileRead theirs;
        for (const QString &text : {u"<Chk>,1,0,2"_s, u"<Chk>,2,1,1"_s, u"<Chk>,9,1,2"_s})
            theirs.lines.push_back(parseViewLine(text, session.deck().dataMax));

        // This run set card 0's question; the other run's file has the rest.
        QVERIFY(session.takeMarksWrittenElsewhere(theirs, {{0, q}}));

        QCOMPARE(session.deck().markOf(0, q), Check1);
        QCOMPARE(session.deck().markOf(1, q), Check2);
        QCOMPARE(session.deck().markOf(2, a), Check1);
        QCOMPARE(session.unplacedMarks(), (MarkMap{{{9, a}, 2}}));
        QVERIFY(!session.viewFileNeedsBackup());

        // A file that is no longer a view file is kept before it is replaced; the marks stay.
        theirs.failed = true;
        QVERIFY(!session.takeMarksWrittenElsewhere(theirs, {}));
        QVERIFY(session.viewFileNeedsBackup());
        QCOMPARE(session.deck().markOf(1, q), Check2);
    }
};

// No application object is created, as the session works without an event loop or widgets. The
// class has Q_OBJECT in a source file, so its generated moc code is included after it.
QTEST_APPLESS_MAIN(StudySessionTest)
#include "test_study_session.moc"
