/*
 * Opens the card window on view settings files of many shapes and checks what it takes from them.
 * A test writes the file first and then builds a Session on cardPath, because the restored values
 * are compared straight after construction. Tests of saving and reading back close a first Session
 * in an inner block, so the second one depends on the file alone. Marks are compared as text of
 * card, side and state: "8 0 2" is card 8, left side, second check.
 */
#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include "platform/file_names.h"
#include "platform/fonts.h"
#include "platform/text_file.h"

#include <QScopeGuard>

#include <fcntl.h>
#include <unistd.h>

namespace {
// Writes a file under a name as the system has it, UTF-8 or not.
void writeNamed(const QByteArray &name, const QByteArray &bytes) {
    // The plain system call takes the name as raw bytes, so a name that is no UTF-8 reaches the
    // disk unchanged; going through QString could alter it.
    const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed check here returns from this helper, not from the test that called it, though the
    // test is still recorded as failed.
    QVERIFY(file >= 0);
    QCOMPARE(::write(file, bytes.constData(), static_cast<size_t>(bytes.size())), bytes.size());
    ::close(file);
}
} // namespace

// Restoring the window from the view settings file, and its fallback.
class ViewRestoreTest : public ViewFileTest {
    Q_OBJECT

private slots:
    // Runs before each data row as well as each plain test, so no row sees a file that an earlier
    // one saved.
    void init() { prepare(); }
    // The sessions are locals of the tests and are gone by now, so no window is left using the
    // folder.
    void cleanup() { folder.reset(); }

    // --- restore ---

    // The file as written, and as editors convert it: LF line ends, UTF-8 without a mark.
    void restoresEntryRowAndColumn_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addRow("code page 932, CR LF") << u"view_adverbs_row7.inf"_s;
        QTest::addRow("code page 932, LF") << u"view_adverbs_row7_lf.inf"_s;
        QTest::addRow("UTF-8 without a mark, LF") << u"view_adverbs_row7_utf8_lf.inf"_s;
    }
    void restoresEntryRowAndColumn() {
        QFETCH(QString, fixture);
        // The fixture's bytes are copied unchanged, since its encoding and line ends are what the
        // data rows vary.
        writeFile(*folder, u"deck.inf"_s, bytesOf(testDataPath(fixture)));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(control<Selector>(w, "Combo1")->index(), adverbsEntry);
        QCOMPARE(control<Selector>(w, "Combo1")->text(), u"副詞"_s);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 3);
        QCOMPARE(control<CardGrid>(w, "fg")->rowCount(), 16);
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 7);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
        // The adverbs list starts at card 8, so row 7 is card 15, and column 1 asks for its answer
        // side.
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(15, 1));
        QVERIFY(w.session().state().questionShown);
        QCOMPARE(w.session().state().savedRow[adverbsEntry], 7);
        QCOMPARE(w.session().state().savedColumn, 1);
        QCOMPARE(marksOf(w), QStringList({u"8 0 2"_s, u"15 1 1"_s}));
        // Row 7 is card 15, whose side 1 has the first check, hence yellow; row 0 is card 8 with
        // the second check on side 0, hence green. The left side of card 15 has no mark and stays
        // white.
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(7, 1), yellow);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(0, 0), green);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(7, 0), white);

        // The scroll position is checked with the window shown, when the grid has its real size:
        // row 7 is current and row 6 is the first one visible.
        QVERIFY(showActive(w));
        QCOMPARE(control<CardGrid>(w, "fg")->firstVisibleRow(), 6);
        QCOMPARE(control<CardGrid>(w, "fg")->firstVisibleColumn(), 1);
    }

    // Restore fails at the step filter after every value was applied: the fallback keeps the
    // file's look and starts on entry 0 with no rows and no marks.
    void stepFilterIndexFourFallsBackKeepingTheLook() {
        // Index 4 for the second selector is what makes the restore fail. The rows and marks in
        // the same file are valid by themselves, so their absence later shows that the fallback
        // dropped them.
        writeView(viewFile({
            u"<ウィンドウの高さ>,6000"_s,
            u"<ウィンドウの幅>,9000"_s,
            u"<ウィンドウの位置（上）>,450"_s,
            u"<ウィンドウの位置（左）>,300"_s,
            u"<テキスト背景色>,14745599"_s,
            u"<テキスト文字色>,8388608"_s,
            u"<テキスト文字フォント太字>,True"_s,
            u"<テキスト文字フォント名>,ＭＳ 明朝"_s,
            u"<テキスト文字フォントサイズ>,16"_s,
            u"<リスト背景色（標準）>,15790320"_s,
            u"<リスト背景色（チェック１）>,8454143"_s,
            u"<リスト背景色（チェック２）>,8453888"_s,
            u"<リスト文字フォント斜体>,True"_s,
            u"<リスト文字フォント名>,ＭＳ ゴシック"_s,
            u"<リスト文字フォントサイズ>,9"_s,
            u"<検索キー>,la"_s,
            u"<ウィンドウ状態>,0"_s,
            u"<リスト選択列>,1"_s,
            u"<リストソート状態>,1"_s,
            u"<コンボ１インデックス>,3"_s,
            u"<コンボ２インデックス>,4"_s,
            u"<Row>,0,2"_s,
            u"<Row>,3,7"_s,
            u"<Chk>,1,0,1"_s,
            u"<Chk>,15,1,2"_s,
        }));
        Session session(cardPath);
        frmCard &w = session.window;
        // The file gives top 450 and left 300, while QRect takes left before top and width before
        // height.
        QCOMPARE(w.frameGeometry(), QRect(twipsToPixels(300), twipsToPixels(450),
                                          twipsToPixels(9000), twipsToPixels(6000)));
        // Colours are compared as stored integers with red in the low byte: 14745599 is 0xE0FFFF,
        // that is red 255, green 255, blue 224.
        QCOMPARE(colourValue(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Base)),
                 14745599);
        QCOMPARE(colourValue(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Text)),
                 8388608);
        QCOMPARE(control<QTextEdit>(w, "Text1")->font().family(), u"ＭＳ 明朝"_s);
        QCOMPARE(control<QTextEdit>(w, "Text1")->font().pointSize(), 16);
        QVERIFY(control<QTextEdit>(w, "Text1")->font().bold());
        QCOMPARE(control<CardGrid>(w, "fg")->font().family(), u"ＭＳ ゴシック"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->font().pointSize(), 9);
        QVERIFY(control<CardGrid>(w, "fg")->font().italic());
        QCOMPARE(w.session().deck().unsetColour, 15790320);
        QCOMPARE(w.session().deck().check1Colour, 8454143);
        QCOMPARE(w.session().deck().check2Colour, 8453888);
        // With the sort in force row 0 is card 1, which the file marked on this side. Its cell
        // showing the unset colour proves that the mark is gone from the grid as well as from the
        // deck.
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(0, 0), 15790320);
        QCOMPARE(w.session().state().searchKey, u"la"_s);
        QCOMPARE(w.session().state().sortOrder, SortOrder::byLeftColumn);
        QCOMPARE(w.session().state().savedColumn, 1);

        QCOMPARE(control<Selector>(w, "Combo1")->index(), 0);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 0);
        // The file had row 2 for entry 0 and row 7 for entry 3; neither survives the fallback.
        QCOMPARE(w.session().state().savedRow, zeroRows());
        QCOMPARE(marksOf(w), QStringList());
        // Entry 0 sorted by its left column, the cursor on row 0 of the answer column.
        QCOMPARE(control<CardGrid>(w, "fg")->cellText(0, 0), u"beber"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->cellText(3, 0), u"vivir"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 0);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
        // Sorting puts "beber", card 1, ahead of "comer", card 0, so row 0 asks for card 1. The
        // column comes from the file's selected column, which the fallback keeps.
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(1, 1));
        QVERIFY(w.session().state().questionShown);
        QCOMPARE(w.session().state().listMode, ListMode::normal);
        QVERIFY(w.session().state().startupDone);
        // Filled before the failure and not again.
        QCOMPARE(entriesOf(control<Selector>(w, "Combo1")), groupEntries);
        // Comparing the full lists would reveal a second fill as repeated entries.
        QCOMPARE(entriesOf(control<Selector>(w, "Combo2")), stepFilterEntries);
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    // A read that fails part-way leaves the lines before the failure in force.
    void readFailingInTheMiddleKeepsWhatCameBefore_data() {
        // Each value lies just or far outside what its key accepts. Check card 1501 fails where
        // 1500 is accepted, and 2147483648 is one more than a signed 32-bit integer holds.
        QTest::addColumn<QString>("badLine");
        QTest::addRow("row entry 2000") << u"<Row>,2000,1"_s;
        QTest::addRow("a word for a height") << u"<ウィンドウの高さ>,abc"_s;
        QTest::addRow("window state 3") << u"<ウィンドウ状態>,3"_s;
        QTest::addRow("check side 2") << u"<Chk>,1,2,1"_s;
        QTest::addRow("check beyond the capacity") << u"<Chk>,1501,0,1"_s;
        QTest::addRow("colour beyond 32 bits") << u"<リスト背景色（標準）>,2147483648"_s;
    }
    void readFailingInTheMiddleKeepsWhatCameBefore() {
        QFETCH(QString, badLine);
        // The lines before the bad one show what stays, and those after it show what is never
        // applied. The row and the mark before it are valid too, yet the fallback clears them.
        writeView(viewFile({
            u"<ウィンドウの高さ>,6000"_s,
            u"<テキスト背景色>,14745599"_s,
            u"<コンボ１インデックス>,3"_s,
            u"<Row>,0,2"_s,
            u"<Chk>,1,0,1"_s,
            badLine,
            u"<テキスト文字色>,8388608"_s,
            u"<リスト文字フォントサイズ>,20"_s,
            u"<検索キー>,la"_s,
            u"<Chk>,2,0,2"_s,
        }));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.frameGeometry().height(), twipsToPixels(6000));
        // No width line was read, so the width is the default 10000 beside the height of 6000 from
        // the file.
        QCOMPARE(w.frameGeometry().width(), twipsToPixels(10000));
        QCOMPARE(colourValue(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Base)),
                 14745599);
        // The list holds height, width, top and left, in the order of the file's lines. It mixes
        // the height that was read with defaults for the other three.
        QCOMPARE(restoreGeometryOf(w), QList<int>({throughPixels(6000), throughPixels(10000),
                                                   throughPixels(500), throughPixels(500)}));
        // Nothing after the failing line.
        QCOMPARE(colourValue(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Text)), 0);
        // With no size line taken the list font stays at 11 points. That differs from a line
        // giving size 0, which results in 14.
        QCOMPARE(control<CardGrid>(w, "fg")->font().pointSize(), 11);
        QCOMPARE(w.session().state().searchKey, QString());
        // Rows, marks and selections of the fallback.
        QCOMPARE(marksOf(w), QStringList());
        QCOMPARE(w.session().state().savedRow, zeroRows());
        QCOMPARE(control<Selector>(w, "Combo1")->index(), 0);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 0);
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 0);
        // Neither a sort order nor a column was read before the failure, so the cursor is on card
        // 0, left side.
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(0, 0));
        QCOMPARE(entriesOf(control<Selector>(w, "Combo1")), groupEntries);
        QCOMPARE(entriesOf(control<Selector>(w, "Combo2")), stepFilterEntries);
    }

    // Written for a card file that had more cards and groups: the lines beyond this deck are
    // accepted and change nothing; the rows are not written again, the marks are.
    void viewOfALargerDeckRestoresWhatFits() {
        // The numbers exceed this deck but stay within what the reader accepts: card 1500 and
        // entry 1500 pass, whereas entry 2000 fails the read in the test above.
        writeView(viewFile({
            u"<コンボ１インデックス>,12"_s,
            u"<コンボ２インデックス>,2"_s,
            u"<Row>,0,50"_s,
            u"<Row>,2,1"_s,
            u"<Row>,20,5"_s,
            u"<Row>,1500,5"_s,
            u"<Chk>,2,1,2"_s,
            u"<Chk>,30,0,1"_s,
            u"<Chk>,1500,1,1"_s,
        }));
        Session session(cardPath);
        frmCard &w = session.window;
        // No fallback: the step filter and the mark came back.
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 2);
        QCOMPARE(marksOf(w), QStringList({u"2 1 2"_s}));
        // Entry 2 exists in this deck, so its row is kept although entry 2 is not the one opened.
        QCOMPARE(w.session().state().savedRow[2], 1);
        // Group index beyond the deck: entry 0; its remembered row beyond its list: row 0.
        QCOMPARE(control<Selector>(w, "Combo1")->index(), 0);
        // Entry 0 was remembered at row 50, but its list has four rows, so the cursor starts at
        // the top.
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 0);
        QCOMPARE(control<CardGrid>(w, "fg")->cellColour(2, 1), green);

        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        QStringList rows;
        for (int entry = 0; entry < groupEntries.size(); ++entry)
            rows << u"<Row>,%1,%2"_s.arg(entry).arg(entry == 2 ? 1 : 0);
        // The save writes one row line for each entry of this deck. Entries 20 and 1500 disappear,
        // and entry 0 gets row 0 in place of the 50 that did not fit.
        QCOMPARE(linesStartingWith(lines, u"<Row>"_s), rows);
        // Marks for cards 30 and 1500 go back into the file although the deck lacks those cards;
        // dropping them would lose the marks for a later run with the longer deck.
        QCOMPARE(linesStartingWith(lines, u"<Chk>"_s),
                 QStringList({u"<Chk>,2,1,2"_s, u"<Chk>,30,0,1"_s, u"<Chk>,1500,1,1"_s}));
        // A file with lines beyond the deck counts as restored, so the save keeps no copy of it.
        QVERIFY(!QFile::exists(backupPath));
    }

    void storedListColumnBeyondTheAnswerColumnIsTheAnswerColumn_data() {
        QTest::addColumn<QString>("column");
        QTest::addRow("hidden record column") << u"2"_s;
        QTest::addRow("3") << u"3"_s;
        QTest::addRow("1500") << u"1500"_s;
    }
    void storedListColumnBeyondTheAnswerColumnIsTheAnswerColumn() {
        QFETCH(QString, column);
        writeView(viewFile({u"<リスト選択列>,"_s + column, u"<コンボ１インデックス>,1"_s,
                            u"<Row>,1,1"_s, u"<Chk>,4,0,1"_s}));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(control<Selector>(w, "Combo1")->index(), 1);
        QCOMPARE(marksOf(w), QStringList({u"4 0 1"_s}));
        // The saved column is corrected along with the cursor; otherwise the next save would write
        // the out-of-range number again.
        QCOMPARE(w.session().state().savedColumn, 1);
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 1);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), 1);
        // Entry 1 starts at card 4, so its row 1 is card 5.
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), promptOf(5, 1));
    }

    void fontSizesAreWholePointsUpTo500_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("displaySize");
        QTest::addColumn<int>("listSize");
        // Halves go to the even neighbour: 10.5 becomes 10 and 11.5 becomes 12. Plain rounding up
        // would give 11 for the first.
        QTest::addRow("10.5 to even 10") << u"10.5"_s << 10 << 10;
        QTest::addRow("11.5 to even 12") << u"11.5"_s << 12 << 12;
        QTest::addRow("14.25") << u"14.25"_s << 14 << 14;
        // The display and the list have different defaults, so a size of 0 gives 12 for one and 14
        // for the other.
        QTest::addRow("0 gives the defaults") << u"0"_s << 12 << 14;
        QTest::addRow("500") << u"500"_s << 500 << 500;
        QTest::addRow("900 capped") << u"900"_s << 500 << 500;
        QTest::addRow("largest number capped") << u"2147483647"_s << 500 << 500;
    }
    void fontSizesAreWholePointsUpTo500() {
        QFETCH(QString, size);
        QFETCH(int, displaySize);
        QFETCH(int, listSize);
        writeView(viewFile(
            {u"<テキスト文字フォントサイズ>,"_s + size, u"<リスト文字フォントサイズ>,"_s + size}));
        Session session(cardPath);
        // pointSizeF() would show a fraction left in the font, which the whole number from
        // pointSize() hides.
        QCOMPARE(control<QTextEdit>(session.window, "Text1")->font().pointSizeF(),
                 double(displaySize));
        QCOMPARE(control<CardGrid>(session.window, "fg")->font().pointSizeF(), double(listSize));
    }

    // A family name is short: a longer one names no font and is dropped, and the save
    // writes the name the font kept. The font library searched every font for a name of
    // 300,000 characters at each layout.
    void aFontNameNoFontCanHaveIsDropped_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("taken");
        QTest::addRow("256 characters") << 256 << true;
        QTest::addRow("257 characters") << 257 << false;
        QTest::addRow("300,000 characters") << 300'000 << false;
    }
    void aFontNameNoFontCanHaveIsDropped() {
        QFETCH(int, length);
        QFETCH(bool, taken);
        const QString name(length, u'ア');
        // A dropped name leaves the font as it was. The display had no earlier name line and keeps
        // its default, while the list below first gets ＭＳ 明朝 and must keep that.
        const QString kept = taken ? name : proportionalGothicFontName;
        writeView(
            viewFile({u"<テキスト文字フォント名>,"_s + name, u"<リスト文字フォント名>,ＭＳ 明朝"_s,
                      u"<リスト文字フォント名>,"_s + name}));
        Session session(cardPath);
        QCOMPARE(fontName(control<QTextEdit>(session.window, "Text1")), kept);
        QCOMPARE(fontName(control<CardGrid>(session.window, "fg")), taken ? name : u"ＭＳ 明朝"_s);
        session.window.HandleWindowKey(Qt::Key_S);
        const QStringList saved = linesOf(bytesOf(viewPath));
        // Comparing the whole list also shows that the key is written once, although the file that
        // was read named the list font twice.
        QCOMPARE(linesStartingWith(saved, u"<テキスト文字フォント名>"_s),
                 QStringList{u"<テキスト文字フォント名>,"_s + kept});
        QCOMPARE(linesStartingWith(saved, u"<リスト文字フォント名>"_s),
                 QStringList{u"<リスト文字フォント名>,"_s + (taken ? name : u"ＭＳ 明朝"_s)});
    }

    // A card file whose name is code page 932 bytes, no UTF-8, as a Windows archive unpacked
    // without its code page leaves it: it loads, and its view file is the one beside it named
    // from the same bytes, read and saved there; no file under another name.
    void aCardFileNamedInCodePage932ReadsTheViewFileOfItsName() {
        const QByteArray folderName = QFile::encodeName(folder->path());
        // 0x83 cannot begin a UTF-8 character, so this name is certain not to be valid UTF-8.
        const QByteArray test = QByteArray::fromHex("836583588367"); // "テスト"
        const QByteArray cardName = folderName + '/' + test + ".txt";
        const QByteArray viewName = folderName + '/' + test + ".inf";
        // The temporary folder cannot remove what the toolkit cannot name.
        const auto removeNamed = qScopeGuard([&] {
            ::unlink(cardName.constData());
            ::unlink(viewName.constData());
        });
        writeNamed(cardName, cardFileBytes());
        writeNamed(viewName, cp932Lines(viewFile({u"<Chk>,5,1,2"_s})));
        // Taken before the window opens, so that a view file saved under a differently decoded
        // name shows up as an extra entry after the save.
        const QStringList before = QDir(folder->path()).entryList(QDir::Files);

        Session session(decodeFileName(cardName));
        QCOMPARE(session.window.session().deck().fileTitle, u"テスト"_s);
        QCOMPARE(marksOf(session.window), QStringList{u"5 1 2"_s});
        session.window.HandleWindowKey(Qt::Key_S);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), before);
        // An unreadable file becomes empty bytes here, so the checks below fail instead of an
        // empty optional being read.
        const QStringList saved =
            linesOf(readFileBytes(decodeFileName(viewName)).value_or(QByteArray()));
        // The file written above had no height line, so finding one proves that the save went to
        // this very name.
        QCOMPARE(linesStartingWith(saved, u"<ウィンドウの高さ>"_s).size(), 1);
        QCOMPARE(linesStartingWith(saved, u"<Chk>"_s), QStringList{u"<Chk>,5,1,2"_s});
    }

    // Line ends are CR LF, a lone CR or a lone LF, mixed as they may be.
    void readsEveryLineEnd() {
        // One string holds the mixed line ends, so they reach the file as written: LF, lone CR, CR
        // LF, then a blank line between the two marks that must change nothing.
        writeFile(*folder, u"deck.inf"_s,
                  cp932Lines({u"<検索キー>,el perro\n<コンボ１インデックス>,2\r<Row>,2,1\r\n"
                              u"<Chk>,5,1,2\n\n<Chk>,6,0,1"_s}));
        Session session(cardPath);
        QCOMPARE(session.window.session().state().searchKey, u"el perro"_s);
        QCOMPARE(control<Selector>(session.window, "Combo1")->index(), 2);
        QCOMPARE(control<CardGrid>(session.window, "fg")->currentRow(), 1);
        QCOMPARE(marksOf(session.window), QStringList({u"5 1 2"_s, u"6 0 1"_s}));
    }

    void utf8FileWithByteOrderMarkIsRead() {
        writeFile(*folder, u"deck.inf"_s, bytesOf(testDataPath(u"view_utf8_search_key.inf"_s)));
        Session session(cardPath);
        // Code page 932 has no ñ, so the key comes back whole only when the file is read as UTF-8.
        QCOMPARE(session.window.session().state().searchKey, u"niño"_s);
        QCOMPARE(control<Selector>(session.window, "Combo1")->index(), 1);
        QCOMPARE(marksOf(session.window), QStringList({u"5 1 2"_s}));
    }

    // --- search key ---

    void searchKeyWithACommaComesBackCut() {
        {
            Session first(cardPath);
            first.window.session().state().searchKey = u"a,b"_s;
            first.window.SaveViewSettings();
        }
        // The comma is written without any escape. The reader splits the line at commas and takes
        // the first field after the key, so "a,b" returns as "a".
        QVERIFY(fileLines(viewPath).contains(u"<検索キー>,a,b"_s));
        Session second(cardPath);
        QCOMPARE(second.window.session().state().searchKey, u"a"_s);
    }

    void searchKeyOutsideCodePage932ComesBack_data() {
        QTest::addColumn<QString>("searchKey");
        QTest::addRow("n with tilde") << u"mañana"_s;
        // Windows code page 932 maps its wave dash to U+FF5E, so U+301C has no place in it
        // although the two look alike.
        QTest::addRow("wave dash") << u"\u301C"_s;
    }
    void searchKeyOutsideCodePage932ComesBack() {
        QFETCH(QString, searchKey);
        {
            Session first(cardPath);
            first.window.session().state().searchKey = searchKey;
            first.window.session().deck().cards[3].checkState = {Check2, Check1};
            first.window.SaveViewSettings();
        }
        const QByteArray bytes = bytesOf(viewPath);
        // One character outside the code page turns the whole file into UTF-8, and the mark at the
        // front tells the reader so.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.contains((u"<検索キー>,"_s + searchKey).toUtf8()));
        Session second(cardPath);
        QCOMPARE(second.window.session().state().searchKey, searchKey);
        // The two elements of checkState are sides 0 and 1, so {Check2, Check1} on card 3 gives "3
        // 0 2" and "3 1 1".
        QCOMPARE(marksOf(second.window), QStringList({u"3 0 2"_s, u"3 1 1"_s}));
    }

    // Half-width katakana in code page 932 can have the bytes of valid UTF-8; the file around
    // them cannot, so they come back as written.
    void halfWidthKatakanaSearchKeyComesBack_data() {
        QTest::addColumn<QString>("searchKey");
        // The two characters are the bytes C8 BA, which UTF-8 would read as U+023A; the pair in
        // the next row is C3 BD, which would be U+00FD.
        QTest::addRow("pair outside the Latin range") << u"ﾈｺ"_s;
        QTest::addRow("pair inside the Latin range") << u"ﾃｽ"_s;
    }
    void halfWidthKatakanaSearchKeyComesBack() {
        QFETCH(QString, searchKey);
        {
            Session first(cardPath);
            first.window.session().state().searchKey = searchKey;
            first.window.SaveViewSettings();
        }
        // These characters exist in code page 932, so the save stays in it and writes no mark that
        // could tell the reader the encoding.
        QVERIFY(!bytesOf(viewPath).startsWith("\xEF\xBB\xBF"));
        Session second(cardPath);
        QCOMPARE(second.window.session().state().searchKey, searchKey);
    }

    // --- geometry captured while reading ---

    // Lines read after the window became minimised or maximised capture its normal geometry.
    void minimisedOrMaximisedWindowCapturesItsNormalGeometry_data() {
        QTest::addColumn<int>("windowState");
        QTest::addRow("minimised") << 1;
        QTest::addRow("maximised") << 2;
    }
    void minimisedOrMaximisedWindowCapturesItsNormalGeometry() {
        QFETCH(int, windowState);
        // The list column line matters for its place: it is read after the window state has
        // changed, when capturing the current frame would record the minimised or maximised size.
        writeView(viewFile(
            geometryLines(6000, 9000, 450, 300) +
            QStringList{u"<ウィンドウ状態>,%1"_s.arg(windowState), u"<リスト選択列>,0"_s}));
        Session session(cardPath);
        QCOMPARE(windowState == 1 ? session.window.isMinimized() : session.window.isMaximized(),
                 true);
        QCOMPARE(restoreGeometryOf(session.window),
                 QList<int>({throughPixels(6000), throughPixels(9000), throughPixels(450),
                             throughPixels(300)}));
    }

    // Minimised in a run that had no file: nothing was captured, and the next start gives
    // the sizes the reader puts in place of 0.
    void minimisedWithoutCaptureComesBackAsDefaultsMinimised() {
        {
            Session first(cardPath);
            QVERIFY(showActive(first.window));
            first.window.MinimiseWindow();
            // The window system may minimise the window some time after the request, so the state
            // is awaited; saving earlier could write a normal window.
            QTRY_VERIFY(first.window.isMinimized());
            first.window.SaveViewSettings();
        }
        const QStringList lines = fileLines(viewPath);
        QCOMPARE(lines.mid(7, 4), geometryLines(0, 0, 0, 0));
        QVERIFY(lines.contains(u"<ウィンドウ状態>,1"_s));
        Session second(cardPath);
        QVERIFY(second.window.isMinimized());
        const QRect normal = second.window.normalGeometry();
        // A stored 0 gives 8000 by 4000 at the corner of the screen, unlike a start without a
        // file, which opens 10000 wide at 500, 500.
        QCOMPARE(normal.size(), QSize(twipsToPixels(8000), twipsToPixels(4000)));
        QCOMPARE(normal.topLeft(), QPoint(0, 0));
    }
};

MIPORA_TEST_MAIN(ViewRestoreTest)
#include "test_view_restore.moc"
