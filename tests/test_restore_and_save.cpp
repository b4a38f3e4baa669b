/*
 * Drives the card window against real files and checks what it writes to the view settings file
 * and what it takes back from it. Each test starts with a fresh folder holding a card file of 24
 * cards, usually puts a deck.inf beside it, opens a window, and compares the window's state or the
 * lines it saves. Tests in which the window ends the process, or in which file sizes are limited,
 * run in a forked child and are judged by its exit code and the files it leaves. The expected
 * values hang together through the card table: a group's first record plus a list row gives the
 * record whose prompt is shown.
 */
#include "support/child_process.h"
#include "support/scripted_dialogs.h"
#include "support/window_session.h"
#include "support/test_environment.h"

#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "platform/units.h"
#include "settings/view_settings_file.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <csignal>
#include <memory>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// One line of the card file, with the fields after the group in the order of its columns. The
// pointers refer to string literals, so a Card owns nothing.
struct Card {
    const char16_t *group;
    const char16_t *question1;
    const char16_t *question2;
    const char16_t *answer1;
    const char16_t *answer2;
};

// Four groups: 動詞 records 0-3, 名詞 4-5, 形容詞 6-7, 副詞 8-23 (long enough to scroll).
constexpr std::array<Card, 24> cards{{
    {u"動詞", u"comer", u"コメール", u"食べる", u"たべる"},
    {u"動詞", u"beber", u"ベベール", u"飲む", u"のむ"},
    {u"動詞", u"vivir", u"ビビール", u"住む", u"すむ"},
    {u"動詞", u"hablar", u"アブラール", u"話す", u"はなす"},
    {u"名詞", u"el gato", u"エル ガト", u"猫", u"ねこ"},
    {u"名詞", u"la casa", u"ラ カサ", u"家", u"いえ"},
    {u"形容詞", u"grande", u"グランデ", u"大きい", u"おおきい"},
    {u"形容詞", u"rojo", u"ロホ", u"赤い", u"あかい"},
    {u"副詞", u"siempre", u"シエンプレ", u"いつも", u"いつも"},
    {u"副詞", u"nunca", u"ヌンカ", u"決して", u"けっして"},
    {u"副詞", u"ahora", u"アオラ", u"今", u"いま"},
    {u"副詞", u"hoy", u"オイ", u"今日", u"きょう"},
    {u"副詞", u"ayer", u"アジェール", u"昨日", u"きのう"},
    {u"副詞", u"luego", u"ルエゴ", u"後で", u"あとで"},
    {u"副詞", u"tarde", u"タルデ", u"遅く", u"おそく"},
    {u"副詞", u"pronto", u"プロント", u"すぐに", u"すぐに"},
    {u"副詞", u"bien", u"ビエン", u"よく", u"よく"},
    {u"副詞", u"mal", u"マル", u"悪く", u"わるく"},
    {u"副詞", u"mucho", u"ムチョ", u"たくさん", u"たくさん"},
    {u"副詞", u"poco", u"ポコ", u"少し", u"すこし"},
    {u"副詞", u"casi", u"カシ", u"ほとんど", u"ほとんど"},
    {u"副詞", u"lejos", u"レホス", u"遠くに", u"とおくに"},
    {u"副詞", u"cerca", u"セルカ", u"近くに", u"ちかくに"},
    {u"副詞", u"arriba", u"アリバ", u"上に", u"うえに"},
}};

// The entries expected in Combo1: the four groups in file order, then five fixed entries. A
// position in this list is the entry number used in the <Row> lines and in savedRow, so its length
// also sets how many rows are saved.
const QStringList groupEntries{u"動詞"_s,           u"名詞"_s,       u"形容詞"_s,
                               u"副詞"_s,           u"未設定のみ"_s, u"チェック１のみ"_s,
                               u"チェック２のみ"_s, u"全表示"_s,     u"検索"_s};
// The entries expected in Combo2. They are numbered 0 to 3, which makes 4 the first index that
// cannot be restored.
const QStringList stepFilterEntries{u"未設定のみ"_s, u"チェック１のみ"_s, u"チェック２のみ"_s,
                                    u"全て"_s};
// Positions in groupEntries. A new group in the card table would shift both, along with the
// literal entry numbers in the view files below.
constexpr int adverbsEntry = 3;
constexpr int allCardsEntry = 7;

// A colour is one number, red + 256 * green + 65536 * blue, so yellow is 255 + 65280 = 65535. The
// view files below give their colours as such numbers too.
constexpr std::int32_t white = 255 + 256 * 255 + 65536 * 255;
constexpr std::int32_t yellow = 255 + 256 * 255;
constexpr std::int32_t green = 256 * 255;

// Builds the card file: a comment line, then a group line wherever the group changes, then one
// comma-separated line for each card. Nothing is quoted, so a text in the table must not contain a
// comma.
QByteArray cardFileBytes() {
    QStringList lines{u"# スペイン語の単語"_s};
    const char16_t *group = nullptr;
    for (const Card &card : cards) {
        // Compared by content, because equal literals need not share one address. Cards of a group
        // have to stand together, or its group line would be written twice.
        if (!group || QStringView(group) != QStringView(card.group)) {
            group = card.group;
            lines << u"<グループ>,"_s + QString::fromUtf16(group);
        }
        lines << QStringList{QString::fromUtf16(card.question1), QString::fromUtf16(card.question2),
                             QString::fromUtf16(card.answer1), QString::fromUtf16(card.answer2)}
                     .join(u',');
    }
    return cp932Lines(lines);
}

// What the display holds while it asks a card from a side (0 question, 1 answer).
QString promptOf(int record, int side) {
    // No range check is made: the record must be 0 to 23. The text starts with an empty line,
    // which is part of what the display holds.
    const Card &card = cards[static_cast<size_t>(record)];
    return side == 0 ? u"\n"_s + QString::fromUtf16(card.question1) + u'\n' +
                           QString::fromUtf16(card.question2)
                     : u"\n"_s + QString::fromUtf16(card.answer1) + u'\n' +
                           QString::fromUtf16(card.answer2);
}

// A geometry value in twips after the window has taken it in whole pixels.
int throughPixels(int twips) {
    // Whole pixels lose the remainder, so a twips value may come back slightly different. Expected
    // values take the same way as the window's, which keeps the tests independent of the screen's
    // resolution.
    return pixelsToTwips(twipsToPixels(twips));
}

// The order is that of the four geometry lines in the file: height, width, top, left.
QList<int> restoreGeometryOf(const frmCard &window) {
    const TwipsGeometry &g = window.state.restoreGeometry;
    return {g.height, g.width, g.top, g.left};
}

// Every marked side as "card side state".
QStringList marksOf(const frmCard &window) {
    // The order is by card, then question before answer, the same as in the saved <Chk> lines. A
    // side in state 0 is left out, so an empty list means that nothing is marked. For example,
    // Check1 on the question of card 1 gives "1 0 1".
    QStringList marks;
    for (size_t card = 0; card < window.deck.cards.size(); ++card)
        for (int side : {0, 1})
            if (const int state = window.deck.cards[card].checkState[static_cast<size_t>(side)])
                marks << u"%1 %2 %3"_s.arg(card).arg(side).arg(state);
    return marks;
}

QStringList entriesOf(const Selector *selector) {
    QStringList entries;
    for (int i = 0; i < selector->count(); ++i)
        entries << selector->itemText(i);
    return entries;
}

// The remembered rows after a fallback: a 0 for each of the nine entries of Combo1.
std::vector<int> zeroRows() {
    return std::vector<int>(static_cast<size_t>(groupEntries.size()), 0);
}

// The lines of a view settings file in either encoding; empty when there is none.
QStringList fileLines(const QString &path) {
    // A missing file gives an empty list instead of a failure here, so the comparison in the
    // calling test is what reports it.
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return {};
    const QString text = decodeText(*bytes, Utf8Detection::ByteOrderMarkOnly);
    QStringList lines;
    // Each view is copied into a string of its own, as the decoded text is gone once the function
    // returns.
    for (QStringView line : splitLines(text, LineBreaks::CrLfOrCr))
        lines << line.toString();
    return lines;
}

// Keeps file order and duplicates, so a comparison with the result also shows a line that is
// repeated, misplaced or surplus.
QStringList linesStartingWith(const QStringList &lines, const QString &key) {
    QStringList found;
    for (const QString &line : lines)
        if (line.startsWith(key))
            found << line;
    return found;
}

// A missing file and an empty one both give an empty array. Where the difference matters, the
// tests ask QFile::exists as well.
QByteArray bytesOf(const QString &path) {
    return readFileBytes(path).value_or(QByteArray());
}

// A loaded window with its scripted dialogs.


// Presses a key where the user would: on the control that has the focus.
void pressKey(frmCard &window, Qt::Key key) {
    // Falls back to the list when nothing has the focus or when the focus is in another window.
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == &window ? focused : window.fg, key);
}

// Puts the cursor on a cell of an entry and shows its prompt, as a click would.
void standOn(frmCard &window, int entry, int row, int column) {
    // The entry comes first because the row counts within its list: row 12 exists among all 24
    // cards but not in a group of four.
    window.Combo1->selectIndex(entry);
    window.fg->setCurrentCell(row, column);
    window.ShowCard();
}

// Lets the child's file writes fail beyond `bytes`, as on a full disk.
void limitFileSize(rlim_t bytes) {
    // By default SIGXFSZ ends the process. Ignored, it lets the write return an error, which is
    // the case under test.
    std::signal(SIGXFSZ, SIG_IGN);
    // The hard limit is lowered with the soft one, and an ordinary process cannot raise it again.
    // That is why this may be called only in a child.
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_FSIZE, &limit);
}

// A view settings file: the title comment, then the given lines.
QStringList viewFile(const QStringList &values) {
    // The title takes four lines, the last of them empty. In a file saved by the window the
    // geometry lines stand at indexes 7 to 10, which the mid(7, 4) calls below rely on.
    return QStringList{u"#"_s, u"#  ミポラの動作設定情報"_s, u"#"_s, QString()} + values;
}

} // namespace

// Every test function, and every data row of one, runs between init and cleanup with a folder and
// a settings store of its own. The order of the slots matters, as the forking tests have to stay
// ahead of the first one that shows a window in this process.
class RestoreAndSaveTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // These are paths inside the folder. init writes the card file alone, so a test that adds no
    // deck.inf sees a first run.
    QString cardPath;
    QString viewPath;
    QString backupPath;

    // Writes in code page 932. Tests that need other bytes or line ends call writeFile themselves.
    void writeView(const QStringList &lines) {
        writeFile(*folder, u"deck.inf"_s, cp932Lines(lines));
    }

private slots:
    void init() {
        // The store outlives a window, so values left by the previous test, such as the last file
        // name, would otherwise reach this one.
        clearSettingsStore();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        cardPath = writeFile(*folder, u"deck.txt"_s, cardFileBytes());
        viewPath = folder->filePath(u"deck.inf"_s);
        backupPath = viewPath + u".bak"_s;
    }
    // Destroying the QTemporaryDir removes the folder with whatever the test left in it, including
    // backups.
    void cleanup() { folder.reset(); }

    // These run first: a forked child cannot use the painting threads its parent started,
    // so no window of this process has been shown yet when they fork.

    // --- writing the file ---

    void writeIntoAMissingFolderFailsAndCreatesNothing() {
        // The parent folder does not exist. The write has to report failure, and it must not
        // create the folder to make room for the file.
        const QString missing = folder->filePath(u"gone/deck.inf"_s);
        QVERIFY(!writeViewSettingsFile(missing, {u"#"_s}));
        QVERIFY(!QFileInfo::exists(folder->filePath(u"gone"_s)));
    }

    // A write that runs out of room keeps the previous file byte for byte.
    void failedWriteKeepsThePreviousFile() {
        const QByteArray original = cp932Lines(viewFile({u"<Chk>,1,0,1"_s}));
        writeFile(*folder, u"deck.inf"_s, original);
        // 200 lines of nine characters come to at least 1800 bytes, well past the limit of 1000
        // set in the child.
        const QStringList lines(200, u"<Row>,0,0"_s);
        ScriptedDialogs dialogs;
        const ChildOutcome outcome = runInChild(dialogs, [this, &lines] {
            limitFileSize(1000);
            // The result travels as the exit code: 1 for a write that claims success, 2 for a
            // reported failure. _Exit skips the exit handlers and destructors the child inherited
            // from the test process.
            std::_Exit(writeViewSettingsFile(viewPath, lines) ? 1 : 2);
        });
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 2);
        QCOMPARE(bytesOf(viewPath), original);
        // The listing also shows that no partial or temporary file stays behind.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files),
                 QStringList({u"deck.inf"_s, u"deck.txt"_s}));
    }

    // --- saving on the way out, seen on a real process ---

    void exitKeyWritesAndEnds() {
        ScriptedDialogs dialogs;
        // The exit key ends the whole process, so the window has to live in a child, or the test
        // run itself would stop here.
        const ChildOutcome outcome = runInChild(dialogs, [this, &dialogs] {
            SettingsStore store;
            // The answer to the file dialog is lined up before Load, which would otherwise have
            // none to work with.
            dialogs.expectOpenFile(cardPath);
            frmCard window(dialogs, store);
            window.Load();
            // Code 3 tells a window that could not be shown from a wrong ending, since the test
            // expects 0.
            if (!showActive(window))
                std::_Exit(3);
            window.fg->setFocus();
            // Marks the side under the cursor. On a first run that is the question of card 0,
            // hence the single line <Chk>,0,0,1 below.
            pressKey(window, Qt::Key_A);
            pressKey(window, Qt::Key_X);
            // Not reached: the exit ends the process.
            window.deck.cards[5].checkState = {Check2, Check2};
            // If the exit key let the process go on, this second save would add the marks of card
            // 5 and the comparison of the <Chk> lines would fail.
            window.SaveViewSettings();
        });
        QVERIFY(outcome.exited);
        // A child that ran to the end of the lambda would count as returned, so this shows that
        // the key itself ended it.
        QVERIFY(!outcome.returned);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(linesStartingWith(fileLines(viewPath), u"<Chk>"_s),
                 QStringList({u"<Chk>,0,0,1"_s}));
        // The settings store values go first.
        QCOMPARE(SettingsStore().value(u"FileName"_s, QString()), cardPath);
    }

    // The counterpart of the exit key: the same mark is saved, but the child has to reach the end
    // of its lambda.
    void saveKeyWritesAndTheWindowStays() {
        ScriptedDialogs dialogs;
        const ChildOutcome outcome = runInChild(dialogs, [this, &dialogs] {
            SettingsStore store;
            dialogs.expectOpenFile(cardPath);
            frmCard window(dialogs, store);
            window.Load();
            if (!showActive(window))
                std::_Exit(3);
            window.fg->setFocus();
            pressKey(window, Qt::Key_A);
            pressKey(window, Qt::Key_S);
            // Lets queued events run first, so that a close posted by the key would show in the
            // check that follows.
            QCoreApplication::processEvents();
            if (!window.isVisible() || !QFile::exists(viewPath))
                std::_Exit(4);
            // A change after the save stays out of the file.
            window.deck.cards[5].checkState = {Check2, Check2};
        });
        QVERIFY(outcome.returned);
        QCOMPARE(linesStartingWith(fileLines(viewPath), u"<Chk>"_s),
                 QStringList({u"<Chk>,0,0,1"_s}));
    }

    // Closing the window by request must save and end the process just as the exit key does.
    void closeRequestWritesAndEnds() {
        ScriptedDialogs dialogs;
        const ChildOutcome outcome = runInChild(dialogs, [this, &dialogs] {
            SettingsStore store;
            dialogs.expectOpenFile(cardPath);
            frmCard window(dialogs, store);
            window.Load();
            if (!showActive(window))
                std::_Exit(3);
            // Entry 3, row 4, column 1: three values that differ from a first run's, so each can
            // be recognised in the saved lines.
            standOn(window, adverbsEntry, 4, 1);
            window.close();
        });
        QVERIFY(outcome.exited);
        QVERIFY(!outcome.returned);
        QCOMPARE(outcome.exitCode, 0);
        const QStringList lines = fileLines(viewPath);
        QVERIFY(lines.contains(u"<コンボ１インデックス>,3"_s));
        QVERIFY(lines.contains(u"<リスト選択列>,1"_s));
        QVERIFY(lines.contains(u"<Row>,3,4"_s));
    }

    // A save that cannot write ends the system all the same and leaves the old file.
    void failedSaveOnExitKeepsTheFileAndEnds() {
        writeView(viewFile({u"<コンボ１インデックス>,2"_s, u"<Chk>,1,0,1"_s}));
        const QByteArray original = bytesOf(viewPath);
        ScriptedDialogs dialogs;
        const ChildOutcome outcome = runInChild(dialogs, [this, &dialogs] {
            SettingsStore store;
            dialogs.expectOpenFile(cardPath);
            frmCard window(dialogs, store);
            window.Load();
            // Makes the state differ from the file, so a save that went through would show in the
            // bytes compared below.
            window.deck.cards[7].checkState = {Check2, Check2};
            // Set after Load, so that the limit bears on the save alone.
            limitFileSize(512);
            // The key goes straight to the window's handler, as this window is never shown and has
            // no focus to send it through.
            window.HandleWindowKey(Qt::Key_X, {});
        });
        QVERIFY(outcome.exited);
        QVERIFY(!outcome.returned);
        // The exit code is 0 although the save failed: an unwritable file does not keep the user
        // from leaving.
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(bytesOf(viewPath), original);
        QCOMPARE(QDir(folder->path()).entryList({u"deck*"_s}, QDir::Files),
                 QStringList({u"deck.inf"_s, u"deck.txt"_s}));
    }

    // --- the first run and the shape of a written file ---

    void firstRunOpensOnDefaultsAndSavesEveryRowZero() {
        Session session(cardPath);
        frmCard &w = session.window;
        // The defaults in twips: left and top 500, width 10000, height 4000. QRect takes them in
        // that order, unlike the file, where height comes first.
        QCOMPARE(w.frameGeometry(), QRect(twipsToPixels(500), twipsToPixels(500),
                                          twipsToPixels(10000), twipsToPixels(4000)));
        QCOMPARE(w.Combo1->index(), 0);
        QCOMPARE(w.Combo2->index(), 0);
        // The list shows the first group, whose four cards are records 0 to 3.
        QCOMPARE(w.fg->rowCount(), 4);
        QCOMPARE(w.fg->cellText(0, 0), u"comer"_s);
        QCOMPARE(w.fg->cellText(1, 0), u"beber"_s);
        QCOMPARE(w.fg->currentRow(), 0);
        QCOMPARE(w.fg->currentColumn(), 0);
        QCOMPARE(w.Text1->toPlainText(), promptOf(0, 0));
        QVERIFY(w.state.questionShown);
        QVERIFY(w.state.startupDone);
        QCOMPARE(w.state.listMode, 1);
        QCOMPARE(marksOf(w), QStringList());
        // Nothing was captured because there was no file to read.
        QCOMPARE(restoreGeometryOf(w), QList<int>({0, 0, 0, 0}));

        w.HandleWindowKey(Qt::Key_S, {});
        const QStringList lines = fileLines(viewPath);
        QStringList rows;
        // A <Row> line is written for each entry even when the row is 0, whereas an unmarked side
        // gets no <Chk> line.
        for (int entry = 0; entry < groupEntries.size(); ++entry)
            rows << u"<Row>,%1,0"_s.arg(entry);
        QCOMPARE(linesStartingWith(lines, u"<Row>"_s), rows);
        QCOMPARE(linesStartingWith(lines, u"<Chk>"_s), QStringList());
        // Without marks the file ends on the heading of the check section.
        QCOMPARE(lines.mid(lines.size() - 3), QStringList({u"#"_s, u"#  チェック情報"_s, u"#"_s}));
        QCOMPARE(lines.mid(7, 4),
                 QStringList({u"<ウィンドウの高さ>,%1"_s.arg(throughPixels(4000)),
                              u"<ウィンドウの幅>,%1"_s.arg(throughPixels(10000)),
                              u"<ウィンドウの位置（上）>,%1"_s.arg(throughPixels(500)),
                              u"<ウィンドウの位置（左）>,%1"_s.arg(throughPixels(500))}));
        // There was no file that could not be restored, so there is nothing to keep as a backup.
        QVERIFY(!QFile::exists(backupPath));
    }

    // --- round trip ---

    void viewComesBackInASecondWindow() {
        // Gives the first window a normal geometry unlike the defaults, so the values saved later
        // can be traced to this file.
        writeView(viewFile({u"<ウィンドウの高さ>,6000"_s, u"<ウィンドウの幅>,9000"_s,
                            u"<ウィンドウの位置（上）>,450"_s, u"<ウィンドウの位置（左）>,300"_s}));
        QStringList written;
        std::vector<int> rows;
        QStringList marks;
        {
            // The block closes the first window before the second one reads the file. The lists
            // declared above it carry the expected values across.
            Session first(cardPath);
            frmCard &w = first.window;
            QFont font = w.Text1->font();
            // A half point shows the rounding: it is saved as 10.5 but read back as 10.
            font.setPointSizeF(10.5);
            w.Text1->setFont(font);
            w.deck.cards[1].checkState = {Check1, Check2};
            w.deck.cards[9].checkState = {Unset, Check1};
            w.deck.cards[20].checkState = {Check2, Unset};
            // Three entries are visited in turn. The first two must keep their rows, 2 and 12,
            // after the user has moved on, and the last is the one to be reopened.
            standOn(w, 0, 2, 0);
            standOn(w, allCardsEntry, 12, 0);
            standOn(w, adverbsEntry, 5, 1);
            w.state.searchKey = u"la"_s;
            w.showMaximized();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // Were the maximised height equal to the normal one, the geometry check below could
            // not tell which of them was saved.
            QVERIFY(w.frameGeometry().height() != twipsToPixels(6000));
            w.SaveViewSettings();
            written = fileLines(viewPath);
            rows = w.state.savedRow;
            marks = marksOf(w);
        }
        // Maximised: the geometry the window had when its file was read.
        QCOMPARE(written.mid(7, 4),
                 QStringList({u"<ウィンドウの高さ>,%1"_s.arg(throughPixels(6000)),
                              u"<ウィンドウの幅>,%1"_s.arg(throughPixels(9000)),
                              u"<ウィンドウの位置（上）>,%1"_s.arg(throughPixels(450)),
                              u"<ウィンドウの位置（左）>,%1"_s.arg(throughPixels(300))}));
        QVERIFY(written.contains(u"<テキスト文字フォントサイズ>,10.5"_s));
        QVERIFY(written.contains(u"<ウィンドウ状態>,2"_s));
        QCOMPARE(
            linesStartingWith(written, u"<Chk>"_s),
            QStringList({u"<Chk>,1,0,1"_s, u"<Chk>,1,1,2"_s, u"<Chk>,9,1,1"_s, u"<Chk>,20,0,2"_s}));

        Session second(cardPath);
        frmCard &w = second.window;
        QVERIFY(w.isMaximized());
        // The geometry to return to survives a start in the maximised state, so another save can
        // write it once more.
        QCOMPARE(restoreGeometryOf(w), QList<int>({throughPixels(6000), throughPixels(9000),
                                                   throughPixels(450), throughPixels(300)}));
        QCOMPARE(marksOf(w), marks);
        QCOMPARE(w.state.savedRow, rows);
        QCOMPARE(w.state.savedRow[0], 2);
        QCOMPARE(w.state.savedRow[allCardsEntry], 12);
        QCOMPARE(w.Combo1->index(), adverbsEntry);
        QCOMPARE(w.fg->currentRow(), 5);
        QCOMPARE(w.fg->currentColumn(), 1);
        // Row 5 of the adverbs, which begin at record 8, is record 13. Column 1 asks from the
        // answer side.
        QCOMPARE(w.Text1->toPlainText(), promptOf(13, 1));
        QCOMPARE(w.Text1->font().pointSizeF(), 10.0);
        QCOMPARE(w.state.searchKey, u"la"_s);

        // Saved again, the file is the same but for the size the font could take.
        w.SaveViewSettings();
        // The size line is the one difference allowed between the two files.
        QStringList expected = written;
        expected.replace(expected.indexOf(u"<テキスト文字フォントサイズ>,10.5"_s),
                         u"<テキスト文字フォントサイズ>,10"_s);
        const QStringList again = fileLines(viewPath);
        QCOMPARE(again.size(), expected.size());
        // The lines from index 11 and the geometry lines are compared apart, so a failure shows
        // which half differs.
        QCOMPARE(again.mid(11), expected.mid(11));
        QCOMPARE(again.mid(7, 4), expected.mid(7, 4));
    }

    // A shown window's outer frame includes what the window manager puts around it: a saved
    // size must come back as the same outer size.
    void shownWindowKeepsItsOuterSize() {
        writeView(viewFile({u"<ウィンドウの高さ>,6000"_s, u"<ウィンドウの幅>,9000"_s,
                            u"<ウィンドウの位置（上）>,450"_s, u"<ウィンドウの位置（左）>,300"_s}));
        Session session(cardPath);
        // The frame has an outer size to compare only once the window has been shown, so this step
        // must come before the save.
        QVERIFY(showActive(session.window));
        session.window.SaveViewSettings();
        QCOMPARE(fileLines(viewPath).mid(7, 4),
                 QStringList({u"<ウィンドウの高さ>,%1"_s.arg(throughPixels(6000)),
                              u"<ウィンドウの幅>,%1"_s.arg(throughPixels(9000)),
                              u"<ウィンドウの位置（上）>,%1"_s.arg(throughPixels(450)),
                              u"<ウィンドウの位置（左）>,%1"_s.arg(throughPixels(300))}));
    }

    // --- restore ---

    void restoresEntryRowAndColumn() {
        // The bytes of the stored file are copied unchanged, so its encoding and line ends are
        // tested too.
        writeFile(*folder, u"deck.inf"_s, bytesOf(testDataPath(u"view_adverbs_row7.inf"_s)));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.Combo1->index(), adverbsEntry);
        QCOMPARE(w.Combo1->text(), u"副詞"_s);
        QCOMPARE(w.Combo2->index(), 3);
        // The adverbs are records 8 to 23, hence 16 rows, and the prompt expected below is that of
        // record 8 + 7 = 15.
        QCOMPARE(w.fg->rowCount(), 16);
        QCOMPARE(w.fg->currentRow(), 7);
        QCOMPARE(w.fg->currentColumn(), 1);
        QCOMPARE(w.Text1->toPlainText(), promptOf(15, 1));
        QVERIFY(w.state.questionShown);
        QCOMPARE(w.state.savedRow[adverbsEntry], 7);
        QCOMPARE(w.state.savedColumn, 1);
        // Card 8 is row 0 and card 15 is row 7 of this list, so the two marks colour the cells (0,
        // 0) and (7, 1) checked next. Cell (7, 0) belongs to the unmarked side of card 15 and
        // stays white.
        QCOMPARE(marksOf(w), QStringList({u"8 0 2"_s, u"15 1 1"_s}));
        QCOMPARE(w.fg->cellColour(7, 1), yellow);
        QCOMPARE(w.fg->cellColour(0, 0), green);
        QCOMPARE(w.fg->cellColour(7, 0), white);

        QVERIFY(showActive(w));
        // The list opens with one row above the current one, so row 6 is at the top when row 7 is
        // selected.
        QCOMPARE(w.fg->firstVisibleRow(), 6);
        QCOMPARE(w.fg->firstVisibleColumn(), 1);
    }

    // Restore fails at the step filter after every value was applied: the fallback keeps the
    // file's look and starts on entry 0 with no rows and no marks.
    void stepFilterIndexFourFallsBackKeepingTheLook() {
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
        // The file passes the reading stage, as its values are well formed. The failure comes when
        // index 4 is selected in a Combo2 that has entries 0 to 3.
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.frameGeometry(), QRect(twipsToPixels(300), twipsToPixels(450),
                                          twipsToPixels(9000), twipsToPixels(6000)));
        QCOMPARE(colourValue(w.Text1->palette().color(QPalette::Base)), 14745599);
        QCOMPARE(colourValue(w.Text1->palette().color(QPalette::Text)), 8388608);
        QCOMPARE(w.Text1->font().family(), u"ＭＳ 明朝"_s);
        QCOMPARE(w.Text1->font().pointSize(), 16);
        QVERIFY(w.Text1->font().bold());
        QCOMPARE(w.fg->font().family(), u"ＭＳ ゴシック"_s);
        QCOMPARE(w.fg->font().pointSize(), 9);
        QVERIFY(w.fg->font().italic());
        // The colours for marks belong to the look and are kept, although the marks themselves are
        // dropped.
        QCOMPARE(w.deck.unsetColour, 15790320);
        QCOMPARE(w.deck.check1Colour, 8454143);
        QCOMPARE(w.deck.check2Colour, 8453888);
        QCOMPARE(w.fg->cellColour(0, 0), 15790320);
        QCOMPARE(w.state.searchKey, u"la"_s);
        // Sort order and column survive the fallback as well, which decides the row order and the
        // prompt expected below.
        QCOMPARE(w.state.sortOrder, 1);
        QCOMPARE(w.state.savedColumn, 1);

        QCOMPARE(w.Combo1->index(), 0);
        QCOMPARE(w.Combo2->index(), 0);
        // The file gave row 2 for entry 0 and row 7 for entry 3, and both are forgotten.
        QCOMPARE(w.state.savedRow, zeroRows());
        QCOMPARE(marksOf(w), QStringList());
        // Entry 0 sorted by its left column, the cursor on row 0 of the answer column.
        QCOMPARE(w.fg->cellText(0, 0), u"beber"_s);
        // Sorted by question the group runs beber, comer, hablar, vivir. Row 0 is therefore record
        // 1, the one whose answer side is prompted.
        QCOMPARE(w.fg->cellText(3, 0), u"vivir"_s);
        QCOMPARE(w.fg->currentRow(), 0);
        QCOMPARE(w.fg->currentColumn(), 1);
        QCOMPARE(w.Text1->toPlainText(), promptOf(1, 1));
        QVERIFY(w.state.questionShown);
        QCOMPARE(w.state.listMode, 1);
        QVERIFY(w.state.startupDone);
        // Filled before the failure and not again.
        QCOMPARE(entriesOf(w.Combo1), groupEntries);
        // A fallback that filled the boxes a second time would show here as doubled entries.
        QCOMPARE(entriesOf(w.Combo2), stepFilterEntries);
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    // A read that fails part-way leaves the lines before the failure in force.
    void readFailingInTheMiddleKeepsWhatCameBefore_data() {
        // Each line breaks one rule of the reader. Some sit close to the edge: 1501 is refused for
        // a card while 1500 is accepted in the larger deck test, and 2147483648 is one more than a
        // signed 32-bit number holds.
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
        // The bad line has valid ones on both sides, so the checks can tell what was applied
        // before it from what was never reached.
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
        // No width was given, so the default stays beside the height taken from the file.
        QCOMPARE(w.frameGeometry().width(), twipsToPixels(10000));
        QCOMPARE(colourValue(w.Text1->palette().color(QPalette::Base)), 14745599);
        // The captured geometry mixes both sources: the height from the file, the other three
        // values from the defaults.
        QCOMPARE(restoreGeometryOf(w), QList<int>({throughPixels(6000), throughPixels(10000),
                                                   throughPixels(500), throughPixels(500)}));
        // Nothing after the failing line.
        QCOMPARE(colourValue(w.Text1->palette().color(QPalette::Text)), 0);
        // 11 is the list's size when no size line is read. It is not the 14 that a stored 0 gives.
        QCOMPARE(w.fg->font().pointSize(), 11);
        QCOMPARE(w.state.searchKey, QString());
        // Rows, marks and selections of the fallback.
        QCOMPARE(marksOf(w), QStringList());
        // <Row>,0,2 and <Chk>,1,0,1 came before the bad line and are dropped all the same: what
        // stays in force is the look and the geometry.
        QCOMPARE(w.state.savedRow, zeroRows());
        QCOMPARE(w.Combo1->index(), 0);
        QCOMPARE(w.Combo2->index(), 0);
        QCOMPARE(w.fg->currentRow(), 0);
        QCOMPARE(w.Text1->toPlainText(), promptOf(0, 0));
        QCOMPARE(entriesOf(w.Combo1), groupEntries);
        QCOMPARE(entriesOf(w.Combo2), stepFilterEntries);
    }

    // Written for a card file that had more cards and groups: the lines beyond this deck
    // are accepted, change nothing and are not written again.
    void viewOfALargerDeckRestoresWhatFits() {
        // Each kind of line has a value that fits and one that does not, except the entry index:
        // 12 is past the nine entries, and row 50 is past the four rows of entry 0.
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
        QCOMPARE(w.Combo2->index(), 2);
        QCOMPARE(marksOf(w), QStringList({u"2 1 2"_s}));
        QCOMPARE(w.state.savedRow[2], 1);
        // Group index beyond the deck: entry 0; its remembered row beyond its list: row 0.
        QCOMPARE(w.Combo1->index(), 0);
        QCOMPARE(w.fg->currentRow(), 0);
        // The mark of card 2 on its answer side is seen in row 2, column 1 of the first group.
        QCOMPARE(w.fg->cellColour(2, 1), green);

        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        QStringList rows;
        // Saving writes the nine entries of this deck. Row 50 has become 0, and the lines for
        // entries 20 and 1500 are gone.
        for (int entry = 0; entry < groupEntries.size(); ++entry)
            rows << u"<Row>,%1,%2"_s.arg(entry).arg(entry == 2 ? 1 : 0);
        QCOMPARE(linesStartingWith(lines, u"<Row>"_s), rows);
        QCOMPARE(linesStartingWith(lines, u"<Chk>"_s), QStringList({u"<Chk>,2,1,2"_s}));
        // A file that was accepted counts as restored, even though some of its lines had no
        // effect, so no backup is made.
        QVERIFY(!QFile::exists(backupPath));
    }

    // Columns 0 and 1 are the two sides of a card. A stored number above 1 must end on column 1,
    // however large it is.
    void storedListColumnBeyondTheAnswerColumnIsTheAnswerColumn_data() {
        QTest::addColumn<QString>("column");
        QTest::addRow("hidden record column") << u"2"_s;
        QTest::addRow("3") << u"3"_s;
        QTest::addRow("1500") << u"1500"_s;
    }
    void storedListColumnBeyondTheAnswerColumnIsTheAnswerColumn() {
        QFETCH(QString, column);
        // The entry, row and mark are there to show that an oversized column does not send the
        // restore into the fallback, which would clear them.
        writeView(viewFile({u"<リスト選択列>,"_s + column, u"<コンボ１インデックス>,1"_s,
                            u"<Row>,1,1"_s, u"<Chk>,4,0,1"_s}));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.Combo1->index(), 1);
        QCOMPARE(marksOf(w), QStringList({u"4 0 1"_s}));
        QCOMPARE(w.state.savedColumn, 1);
        QCOMPARE(w.fg->currentRow(), 1);
        QCOMPARE(w.fg->currentColumn(), 1);
        // Entry 1 starts at record 4, so its row 1 is record 5, asked from the answer side.
        QCOMPARE(w.Text1->toPlainText(), promptOf(5, 1));
    }

    // Halves go to the even neighbour: 10.5 gives 10 and 11.5 gives 12. A stored 0 stands for the
    // default, which differs between the display (12) and the list (14), hence the two columns.
    void fontSizesAreWholePointsUpTo500_data() {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("displaySize");
        QTest::addColumn<int>("listSize");
        QTest::addRow("10.5 to even 10") << u"10.5"_s << 10 << 10;
        QTest::addRow("11.5 to even 12") << u"11.5"_s << 12 << 12;
        QTest::addRow("14.25") << u"14.25"_s << 14 << 14;
        QTest::addRow("0 gives the defaults") << u"0"_s << 12 << 14;
        QTest::addRow("500") << u"500"_s << 500 << 500;
        QTest::addRow("900 capped") << u"900"_s << 500 << 500;
        QTest::addRow("largest number capped") << u"2147483647"_s << 500 << 500;
    }
    void fontSizesAreWholePointsUpTo500() {
        QFETCH(QString, size);
        QFETCH(int, displaySize);
        QFETCH(int, listSize);
        // Both fonts are given the same stored size, so one row checks both.
        writeView(viewFile(
            {u"<テキスト文字フォントサイズ>,"_s + size, u"<リスト文字フォントサイズ>,"_s + size}));
        Session session(cardPath);
        // Compared through pointSizeF, so that a fraction left in the font would fail the test.
        QCOMPARE(session.window.Text1->font().pointSizeF(), double(displaySize));
        QCOMPARE(session.window.fg->font().pointSizeF(), double(listSize));
    }

    // Line ends are CR LF or a lone CR; a lone LF belongs to its line.
    void readsLoneCarriageReturnsAndKeepsLineFeeds() {
        // The text goes in as a single element because it carries its own line ends: a lone LF
        // inside the key, a lone CR after it, then CR LF.
        writeFile(*folder, u"deck.inf"_s,
                  cp932Lines({u"<検索キー>,el\nperro\r<コンボ１インデックス>,2\r\n<Row>,2,1"_s}));
        Session session(cardPath);
        QCOMPARE(session.window.state.searchKey, u"el\nperro"_s);
        QCOMPARE(session.window.Combo1->index(), 2);
        QCOMPARE(session.window.fg->currentRow(), 1);
    }

    // The search key contains an ñ, which code page 932 lacks, so the file has to be taken as
    // UTF-8. The mark and entry index show that the rest of it is read as well.
    void utf8FileWithByteOrderMarkIsRead() {
        writeFile(*folder, u"deck.inf"_s, bytesOf(testDataPath(u"view_utf8_search_key.inf"_s)));
        Session session(cardPath);
        QCOMPARE(session.window.state.searchKey, u"niño"_s);
        QCOMPARE(session.window.Combo1->index(), 1);
        QCOMPARE(marksOf(session.window), QStringList({u"5 1 2"_s}));
    }

    // --- search key ---

    void searchKeyWithACommaComesBackCut() {
        {
            // The key is written without quotes, so the reader takes its comma as a separator and
            // keeps the part before it: "a,b" returns as "a".
            Session first(cardPath);
            first.window.state.searchKey = u"a,b"_s;
            first.window.SaveViewSettings();
        }
        QVERIFY(fileLines(viewPath).contains(u"<検索キー>,a,b"_s));
        Session second(cardPath);
        QCOMPARE(second.window.state.searchKey, u"a"_s);
    }

    // Neither key can be written in code page 932, so the whole file has to change to UTF-8.
    void searchKeyOutsideCodePage932ComesBack_data() {
        QTest::addColumn<QString>("searchKey");
        QTest::addRow("n with tilde") << u"mañana"_s;
        QTest::addRow("wave dash") << u"\u301C"_s;
    }
    void searchKeyOutsideCodePage932ComesBack() {
        QFETCH(QString, searchKey);
        {
            Session first(cardPath);
            first.window.state.searchKey = searchKey;
            // The marks check that the change of encoding does not disturb the other lines.
            first.window.deck.cards[3].checkState = {Check2, Check1};
            first.window.SaveViewSettings();
        }
        const QByteArray bytes = bytesOf(viewPath);
        // The byte order mark is what tells the reader the encoding, so a UTF-8 file without one
        // would not be taken as UTF-8.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.contains((u"<検索キー>,"_s + searchKey).toUtf8()));
        Session second(cardPath);
        QCOMPARE(second.window.state.searchKey, searchKey);
        QCOMPARE(marksOf(second.window), QStringList({u"3 0 2"_s, u"3 1 1"_s}));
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
        // The order of the lines is the point: the column line follows the window state, so a line
        // is read while the window is already minimised or maximised.
        writeView(viewFile({u"<ウィンドウの高さ>,6000"_s, u"<ウィンドウの幅>,9000"_s,
                            u"<ウィンドウの位置（上）>,450"_s, u"<ウィンドウの位置（左）>,300"_s,
                            u"<ウィンドウ状態>,%1"_s.arg(windowState), u"<リスト選択列>,0"_s}));
        Session session(cardPath);
        QCOMPARE(windowState == 1 ? session.window.isMinimized() : session.window.isMaximized(),
                 true);
        // Had the capture used the current geometry, the maximised row would give the size of the
        // screen here.
        QCOMPARE(restoreGeometryOf(session.window),
                 QList<int>({throughPixels(6000), throughPixels(9000), throughPixels(450),
                             throughPixels(300)}));
    }

    // Sizes are held to the screens, but a window may stand far off them.
    void capturesAreClampedTo16Bits() {
        // Both positions exceed 32767, the largest signed 16-bit number. The state line makes the
        // save use the captured values instead of the window's current ones.
        writeView(viewFile({u"<ウィンドウの位置（上）>,40000"_s, u"<ウィンドウの位置（左）>,2000000"_s,
                            u"<ウィンドウ状態>,2"_s}));
        Session session(cardPath);
        // Height and width were not in the file, so they are the defaults. Top and left are
        // stopped at the limit and do not wrap round to negative numbers.
        QCOMPARE(restoreGeometryOf(session.window),
                 QList<int>({throughPixels(4000), throughPixels(10000), 32767, 32767}));
        session.window.SaveViewSettings();
        // Indexes 9 and 10 are the top and left lines.
        QCOMPARE(fileLines(viewPath).mid(9, 2),
                 QStringList({u"<ウィンドウの位置（上）>,32767"_s, u"<ウィンドウの位置（左）>,32767"_s}));
    }

    // Minimised in a run that had no file: nothing was captured, and the next start gives
    // the sizes the reader puts in place of 0.
    void minimisedWithoutCaptureComesBackAsDefaultsMinimised() {
        {
            // There is no file at this point, so no line is read that could capture a geometry
            // before the window is minimised.
            Session first(cardPath);
            first.window.MinimiseWindow();
            QVERIFY(first.window.isMinimized());
            first.window.SaveViewSettings();
        }
        const QStringList lines = fileLines(viewPath);
        // The four zeros are the capture that never took place, written as it stands.
        QCOMPARE(lines.mid(7, 4),
                 QStringList({u"<ウィンドウの高さ>,0"_s, u"<ウィンドウの幅>,0"_s,
                              u"<ウィンドウの位置（上）>,0"_s, u"<ウィンドウの位置（左）>,0"_s}));
        QVERIFY(lines.contains(u"<ウィンドウ状態>,1"_s));
        Session second(cardPath);
        QVERIFY(second.window.isMinimized());
        // The normal geometry is asked for because the window is minimised. A stored size of 0
        // becomes 8000 by 4000 twips, not the 10000 by 4000 of a first run, while a position of 0
        // is taken as it is.
        const QRect normal = second.window.normalGeometry();
        QCOMPARE(normal.size(), QSize(twipsToPixels(8000), twipsToPixels(4000)));
        QCOMPARE(normal.topLeft(), QPoint(0, 0));
    }

    // --- keeping a file that could not be restored ---

    void unrestorableFileIsKeptBeforeTheFirstSave_data() {
        // The two rows fail at different stages: entry 2000 is refused while reading, whereas
        // index 4 is read but cannot be selected. Both must lead to a backup.
        QTest::addColumn<QString>("line");
        QTest::addRow("read fails") << u"<Row>,2000,0"_s;
        QTest::addRow("restore fails") << u"<コンボ２インデックス>,4"_s;
    }
    void unrestorableFileIsKeptBeforeTheFirstSave() {
        QFETCH(QString, line);
        // The failing line comes last, so good values precede it. They are lost from the window's
        // state, and the backup is what preserves them.
        writeView(
            viewFile({u"<コンボ１インデックス>,3"_s, u"<Row>,3,7"_s, u"<Chk>,1,0,1"_s, line}));
        const QByteArray original = bytesOf(viewPath);
        // A backup from an earlier run must not stand in the way: it is replaced by the file that
        // could not be restored now.
        writeFile(*folder, u"deck.inf.bak"_s, "an older copy");
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.Combo1->index(), 0);

        // The first save of the run copies the file to the backup before replacing it. The saved
        // file holds no marks, as the fallback cleared them.
        w.HandleWindowKey(Qt::Key_S, {});
        QCOMPARE(bytesOf(backupPath), original);
        QCOMPARE(linesStartingWith(fileLines(viewPath), u"<Chk>"_s), QStringList());

        // Later saves of the run replace the file only.
        w.deck.cards[2].checkState = {Check1, Unset};
        w.HandleWindowKey(Qt::Key_S, {});
        // Copying again on the second save would put the window's own new file over the one worth
        // keeping.
        QCOMPARE(bytesOf(backupPath), original);
        QCOMPARE(linesStartingWith(fileLines(viewPath), u"<Chk>"_s),
                 QStringList({u"<Chk>,2,0,1"_s}));
    }

    // The two cases without a backup: no file to lose, and a file whose content the window has
    // taken over.
    void restoredOrMissingFileIsNotKept_data() {
        QTest::addColumn<bool>("fileExists");
        QTest::addRow("missing") << false;
        QTest::addRow("restored") << true;
    }
    void restoredOrMissingFileIsNotKept() {
        QFETCH(bool, fileExists);
        if (fileExists)
            writeView(viewFile({u"<Chk>,1,0,1"_s}));
        Session session(cardPath);
        session.window.HandleWindowKey(Qt::Key_S, {});
        // Shows that the save took place, without which the absent backup would prove nothing.
        QVERIFY(QFile::exists(viewPath));
        QVERIFY(!QFile::exists(backupPath));
    }
};

MIPORA_TEST_MAIN(RestoreAndSaveTest)
#include "test_restore_and_save.moc"
