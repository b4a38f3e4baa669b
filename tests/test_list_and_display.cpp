/*
 * Drives a whole frmCard window from small card files and checks the list it builds, the order of
 * the rows, the card text, the caption and the dialogs. A Session answers the open-file dialog and
 * loads the window, then a test sets card marks or fields of window.state, selects an entry,
 * clicks or triggers a command, and reads the result back from the widgets. The saved row, saved
 * column, search key and previous entry in window.state carry over from one selection to the next,
 * so most outcomes depend on earlier steps. Answers to dialogs have to be queued before the action
 * that raises them.
 */
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include "platform/settings_store.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <array>

using namespace Qt::StringLiterals;

namespace {

// Transcript entries have the form kind|title|text, so comparing whole strings also checks which
// kind of dialog appeared.
const QString noResult = u"message|検索結果|検索結果が０件です。"_s;

// The last part is the text already in the input field, so a comparison with this string also
// checks which stored key was offered: searchInput(u"gat"_s) ends in "|gat".
QString searchInput(const QString &initial) {
    return u"input|検索|検索キーを入力してください。|"_s + initial;
}

// A window loaded from one card file, with the dialogs it showed.
struct Session {
    // The window keeps using the dialogs and the store it is given, so both are declared before
    // it: members are built in this order and destroyed in reverse, which ends the window first.
    ScriptedDialogs dialogs;
    SettingsStore store;
    frmCard window{dialogs, store};

    explicit Session(const QString &path) {
        // Load asks for a file at once, so the answer has to be waiting before the call.
        dialogs.expectOpenFile(path);
        window.Load();
    }
    // Drops the first transcript entry, the open-file dialog every Session starts with. An empty
    // list therefore means that nothing was asked or reported since.
    QStringList dialogsAfterLoad() const { return dialogs.transcript().mid(1); }
    // Reads one column from top to bottom. Column 0 holds the question, column 1 the answer and
    // column 2 the record number, which tells apart rows with equal texts and shows a card listed
    // twice.
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < window.fg->rowCount(); ++r)
            texts << window.fg->cellText(r, c);
        return texts;
    }
    QString display() const { return window.Text1->toPlainText(); }
    void trigger(const QString &action) {
        auto *found = window.findChild<QAction *>(action);
        // On a null pointer QVERIFY2 records the failure and returns from this helper, so the call
        // below is not reached; the calling test itself carries on.
        QVERIFY2(found, qPrintable(action));
        found->trigger();
    }
    void showAndActivate() {
        window.show();
        // Focus is given to widgets of the active window, so tests that click or read focusWidget
        // wait here first.
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
    // A real click on a visible cell: the grid makes it current, then reports the click.
    void clickCell(int row, int column) {
        const QModelIndex index = window.fg->QTableView::model()->index(row, column);
        // A row outside the visible part has a rectangle outside the viewport, and a click there
        // would miss the cell. Scrolling has to come before visualRect, because the rectangle
        // depends on the scroll position.
        window.fg->scrollTo(index);
        const QPoint centre = window.fg->visualRect(index).center();
        QVERIFY(window.fg->viewport()->rect().contains(centre));
        QTest::mouseClick(window.fg->viewport(), Qt::LeftButton, {}, centre);
    }
    // Moves the cursor and records it, as the arrow keys do.
    void standOn(int row, int column) {
        // Moving the current cell does not redraw the card; ShowCard does, and it also stores the
        // row and column in window.state once the start is done.
        window.fg->setCurrentCell(row, column);
        window.ShowCard();
    }
};

// Two groups of the same name, 動詞, around 名詞. Entries: 0 動詞, 1 名詞, 2 動詞,
// 3 未設定のみ, 4 チェック１のみ, 5 チェック２のみ, 6 全表示, 7 検索.
QByteArray groupsFile() {
    // Records are numbered through the whole file from 0: comer 0, beber 1, gato 2, casa 3, vivir
    // 4. The repeated group name gives two entries, and each lists its own cards twice.
    return cp932Lines({u"<グループ>,動詞"_s, u"comer,,食べる"_s, u"beber,,飲む"_s,
                       u"<グループ>,名詞"_s, u"gato,,猫"_s, u"casa,,家"_s, u"<グループ>,動詞"_s,
                       u"vivir,,住む"_s});
}

// Entries: 0 動物, 1 未設定のみ, 2 チェック１のみ, 3 チェック２のみ, 4 全表示, 5 検索.
QByteArray searchFile() {
    // The records differ in article, capital letter and the place of 猫 in the answer, so one key
    // can separate them: 猫 begins the answers of records 0 and 3 but stands later in those of 1
    // and 2.
    return cp932Lines({u"<グループ>,動物"_s, u"el gato,,猫"_s, u"El gato,,大きい猫"_s,
                       u"gatito,,子猫"_s, u"los gatos,,猫たち"_s, u"perro,,犬"_s});
}

// Numbers, upper and lower case, kana and equal keys in both columns.
QByteArray sortFile() {
    // Records 0 and 4 share the question b, and records 2 and 7 share the answer a. These ties
    // make the order of equal keys visible in either column.
    return cp932Lines({u"<グループ>,並べ替え"_s, u"b,,2"_s, u"10,,b"_s, u"9,,a"_s, u"B,,10"_s,
                       u"b,,あ"_s, u"あ,,9"_s, u"2.5,,B"_s, u"c,,a"_s});
}

// Group 動詞: a card with two notes and a card with empty second fields.
QByteArray verbsFile() {
    // The empty second field of beber leaves its separators behind in the text and in the caption,
    // which the expected strings below spell out.
    return cp932Lines({u"<グループ>,動詞"_s, u"comer,こめる,食べる,taberu,n1,n2"_s,
                       u"beber,,飲む,nomu"_s, u"<グループ>,名詞"_s, u"gato,,猫"_s});
}

// A file with one group has that group at entry 0 and the five fixed entries after it, which puts
// 全表示 at 4 and 検索 at 5. A second group would move both up by one.
constexpr int allCardsOfSortFile = 4;
constexpr int searchOfSearchFile = 5;

} // namespace

// Qt Test runs a function ending in _data first and then its namesake once per row, where QFETCH
// reads the columns by name. The temporary folder is shared by all tests of the class, and several
// of them write the same file names into it.
class ListAndDisplayTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    QString file(const QString &name, const QByteArray &bytes) {
        return writeFile(folder, name, bytes);
    }

private slots:
    // Qt Test calls this before each test function and again before each data row, so settings
    // left by one window do not reach the next.
    void init() { clearSettingsStore(); }

    // The column savedColumn picks the side whose mark the three check entries look at: 0 for the
    // question, 1 for the answer. The expected rows follow from the marks set in listOfEachEntry.
    void listOfEachEntry_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("savedColumn");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("records");

        QTest::addRow("group named once")
            << 1 << 0 << QStringList{u"gato"_s, u"casa"_s} << QStringList{u"2"_s, u"3"_s};
        // Entry 2 is the second 動詞 group. Only vivir belongs to it, yet the card appears twice
        // because two groups carry the name; comer and beber stay with entry 0.
        QTest::addRow("second group of a doubled name")
            << 2 << 0 << QStringList{u"vivir"_s, u"vivir"_s} << QStringList{u"4"_s, u"4"_s};
        QTest::addRow("未設定のみ, question side")
            << 3 << 0 << QStringList{u"beber"_s, u"gato"_s, u"vivir"_s}
            << QStringList{u"1"_s, u"2"_s, u"4"_s};
        QTest::addRow("未設定のみ, answer side")
            << 3 << 1 << QStringList{u"comer"_s, u"beber"_s} << QStringList{u"0"_s, u"1"_s};
        QTest::addRow("チェック１のみ, question side")
            << 4 << 0 << QStringList{u"comer"_s} << QStringList{u"0"_s};
        QTest::addRow("チェック１のみ, answer side")
            << 4 << 1 << QStringList{u"gato"_s, u"casa"_s} << QStringList{u"2"_s, u"3"_s};
        QTest::addRow("チェック２のみ, question side")
            << 5 << 0 << QStringList{u"casa"_s} << QStringList{u"3"_s};
        QTest::addRow("チェック２のみ, answer side")
            << 5 << 1 << QStringList{u"vivir"_s} << QStringList{u"4"_s};
        // The answer side is saved here, but 全表示 ignores marks and lists all five records.
        QTest::addRow("全表示 in record order")
            << 6 << 1 << QStringList{u"comer"_s, u"beber"_s, u"gato"_s, u"casa"_s, u"vivir"_s}
            << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    }

    void listOfEachEntry() {
        QFETCH(int, entry);
        QFETCH(int, savedColumn);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, records);
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // Question side, answer side for each card.
        const std::array<std::array<std::int16_t, 2>, 5> marks{
            {{Check1, Unset}, {Unset, Unset}, {Unset, Check1}, {Check2, Check1}, {Unset, Check2}}};
        // The marks go straight into the deck before the selection, because the list is built when
        // an entry is selected. Casa, with Check2 and Check1, appears under チェック２のみ for the
        // question side and under チェック１のみ for the answer side.
        for (size_t c = 0; c < marks.size(); ++c)
            window.deck.cards[c].checkState = marks[c];
        window.state.savedColumn = savedColumn;

        window.Combo1->selectIndex(entry);

        QCOMPARE(session.column(0), listed);
        QCOMPARE(session.column(2), records);
        // The selection also places the cursor in the saved column, so the side used for filtering
        // is the side shown.
        QCOMPARE(window.fg->currentColumn(), savedColumn);
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
    }

    void rowsCarryTheCardAndTheColourOfEachSide() {
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // The two sides get different marks, so a colour taken from the wrong side would show:
        // card 0 needs the check 1 colour in column 0 and the check 2 colour in column 1.
        window.deck.cards[0].checkState = {Check1, Check2};
        window.deck.cards[3].checkState = {Check2, Unset};
        window.Combo1->selectIndex(6);

        QCOMPARE(session.column(1),
                 QStringList({u"食べる"_s, u"飲む"_s, u"猫"_s, u"家"_s, u"住む"_s}));
        const CardGrid &fg = *window.fg;
        QCOMPARE(fg.cellColour(0, 0), window.deck.check1Colour);
        QCOMPARE(fg.cellColour(0, 1), window.deck.check2Colour);
        QCOMPARE(fg.cellColour(1, 0), window.deck.unsetColour);
        QCOMPARE(fg.cellColour(3, 0), window.deck.check2Colour);
        QCOMPARE(fg.cellColour(3, 1), window.deck.unsetColour);
    }

    void doubledGroupNameListsEachCardTwiceSideBySide() {
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // Entry 0 is the start's selection.
        QCOMPARE(window.Combo1->index(), 0);
        // The copies stand next to each other, comer comer beber beber, and not as two runs of the
        // whole group. The caption counts rows and not cards, hence 1/4 for a group of two.
        QCOMPARE(session.column(0), QStringList({u"comer"_s, u"comer"_s, u"beber"_s, u"beber"_s}));
        QCOMPARE(session.column(2), QStringList({u"0"_s, u"0"_s, u"1"_s, u"1"_s}));
        QCOMPARE(window.windowTitle(),
                 u"comer   (1/4) [動詞] [未設定] [未設定のみ] groups\u3000ミポラ"_s);
    }

    // Entries are matched by name as well as by position, so a group called like a fixed entry
    // gets the effect of both. For 全表示 card a comes twice from the group and once from the full
    // list, and b once, which gives a, a, a, b.
    void namesakeOfAFixedEntry_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");

        // Entries: 0 the namesake, 1 他, 2 未設定のみ ... 5 全表示, 6 検索.
        QTest::addRow("group 全表示: its cards twice, every card once")
            << u"全表示"_s << 0 << QString() << QStringList{u"a"_s, u"a"_s, u"a"_s, u"b"_s};
        QTest::addRow("fixed 全表示 beside its namesake")
            << u"全表示"_s << 5 << QString() << QStringList{u"a"_s, u"b"_s};
        QTest::addRow("group 未設定のみ")
            << u"未設定のみ"_s << 0 << QString() << QStringList{u"a"_s, u"a"_s, u"a"_s, u"b"_s};
        // A group named 検索 asks for a key although it stands at entry 0. The key b finds the card
        // of the other group, so the search is not limited to the cards of the namesake.
        QTest::addRow("group 検索 searches every card")
            << u"検索"_s << 0 << u"b"_s << QStringList{u"b"_s};
    }

    void namesakeOfAFixedEntry() {
        QFETCH(QString, group);
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        Session session(file(u"namesake.txt"_s, cp932Lines({u"<グループ>,"_s + group, u"a,,あ"_s,
                                                            u"<グループ>,他"_s, u"b,,い"_s})));
        if (!typed.isEmpty())
            session.dialogs.expectInput(typed);

        session.window.Combo1->selectIndex(entry);

        QCOMPARE(session.column(0), listed);
        // A queued answer that was never asked for would otherwise go unnoticed, so both
        // directions are checked: nothing left over and nothing unexpected.
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
    }

    // Entry 6 lists five cards, rows 0 to 4. Row 5 is the first invalid one and checks the
    // boundary; any row past the end becomes 0, not the last row.
    void rememberedRow_data() {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("row");
        QTest::addRow("inside the list") << 3 << 3;
        QTest::addRow("just beyond the last row") << 5 << 0;
        QTest::addRow("far beyond the list") << 10 << 0;
    }

    void rememberedRow() {
        QFETCH(int, remembered);
        QFETCH(int, row);
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // savedRow is indexed by entry, so 6 here is 全表示 and the value is the row to return to.
        window.state.savedRow[6] = remembered;
        window.Combo1->selectIndex(6);

        QCOMPARE(window.fg->currentRow(), row);
        QCOMPARE(session.display(), u"\n"_s + session.column(0)[row] + u'\n');
        QVERIFY(window.state.questionShown);
        // The corrected row is written back: a remembered 10 is replaced by 0 and does not linger
        // for the next selection.
        QCOMPARE(window.state.savedRow[6], row);
    }

    void listScrollsToOneRowAboveTheCursor() {
        QStringList lines{u"<グループ>,長い"_s};
        // With 48 rows the list is longer than its view, so row 29 can become the top row with
        // rows still left below it.
        for (int c = 0; c < 48; ++c)
            lines << u"q"_s + QString::number(c) + u",,a"_s + QString::number(c);
        Session session(file(u"long.txt"_s, cp932Lines(lines)));
        frmCard &window = session.window;
        session.showAndActivate();
        window.state.savedRow[0] = 30;
        window.state.savedColumn = 1;

        window.Combo1->selectIndex(0);

        QCOMPARE(window.fg->currentRow(), 30);
        QCOMPARE(window.fg->firstVisibleRow(), 29);
        // The saved answer column is also the first visible one, so the list scrolls sideways as
        // well as down, and the text shown is a30 and not q30.
        QCOMPARE(window.fg->firstVisibleColumn(), 1);
        QCOMPARE(session.display(), u"\na30\n"_s);
    }

    void selectionGivesTheFocusToTheList() {
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        session.showAndActivate();
        // The focus is moved away first; otherwise the list might already have it and the check
        // would prove nothing.
        window.Combo1->setFocus();
        window.Combo1->selectIndex(1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.fg));
    }

    // A key matches the start of the question, the start of the question behind its article, or
    // the start of the answer. Upper and lower case differ: gat skips the article in "el gato" but
    // not in "El gato", so that card is missing from the first row.
    void search_data() {
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");

        QTest::addRow("behind the articles")
            << QString() << u"gat"_s << QStringList{u"el gato"_s, u"gatito"_s, u"los gatos"_s};
        QTest::addRow("capitalised article by itself")
            << u"perro"_s << u"El"_s << QStringList{u"El gato"_s};
        QTest::addRow("answer prefix")
            << u"El"_s << u"猫"_s << QStringList{u"el gato"_s, u"los gatos"_s};
        // Cancelling is expressed by an empty typed text. It lists all cards instead of going
        // back, and it replaces the stored key gat with an empty one.
        QTest::addRow("cancelled: every card")
            << u"gat"_s << QString()
            << QStringList{u"el gato"_s, u"El gato"_s, u"gatito"_s, u"los gatos"_s, u"perro"_s};
    }

    void search() {
        QFETCH(QString, storedKey);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        Session session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        window.state.searchKey = storedKey;
        session.dialogs.expectInput(typed);

        window.Combo1->selectIndex(searchOfSearchFile);

        QCOMPARE(session.dialogsAfterLoad(), QStringList{searchInput(storedKey)});
        QCOMPARE(session.column(0), listed);
        // A search that finds something stores its key and makes the search entry the previous
        // one, which is where a later empty entry returns to.
        QCOMPARE(window.state.searchKey, typed);
        QCOMPARE(window.state.previousGroupIndex, searchOfSearchFile);
        QCOMPARE(session.display(), u"\n"_s + listed.first() + u'\n');
    }

    void searchWithoutResultReturnsToTheGroup() {
        Session session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"gat"_s);
        window.Combo1->selectIndex(searchOfSearchFile);
        window.Combo1->selectIndex(0);
        // Row 2 is gatito. Standing there stores the row for entry 0, so the return below can be
        // told apart from a fresh start at row 0.
        session.standOn(2, 0);
        // "い猫" stands inside 大きい猫, not at its start.
        session.dialogs.expectInput(u"い猫"_s);
        session.dialogs.expectMessage();

        window.Combo1->selectIndex(searchOfSearchFile);

        QCOMPARE(session.dialogsAfterLoad(),
                 QStringList({searchInput(QString()), searchInput(u"gat"_s), noResult}));
        QCOMPARE(window.Combo1->index(), 0);
        QCOMPARE(window.state.previousGroupIndex, 0);
        QCOMPARE(window.fg->currentRow(), 2);
        QCOMPARE(session.display(), u"\ngatito\n"_s);
        // The key that found nothing is thrown away, and the one from the last successful search
        // remains.
        QCOMPARE(window.state.searchKey, u"gat"_s);
        QCOMPARE(window.state.listMode, 1);
    }

    void searchWithoutResultFromTheSearchKeepsTheStoredKey() {
        Session session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"gat"_s);
        window.Combo1->selectIndex(searchOfSearchFile);
        // The search entry is now its own previous entry, so a failed second search returns to the
        // search. The key gat is reused for that, and two inputs and one message are all that
        // appears.
        session.dialogs.expectInput(u"zzz"_s);
        session.dialogs.expectMessage();

        window.Combo1->selectIndex(searchOfSearchFile);

        // The return to the search lists the stored key without asking again.
        QCOMPARE(session.dialogsAfterLoad(),
                 QStringList({searchInput(QString()), searchInput(u"gat"_s), noResult}));
        QCOMPARE(window.Combo1->index(), searchOfSearchFile);
        QCOMPARE(session.column(0), QStringList({u"el gato"_s, u"gatito"_s, u"los gatos"_s}));
        QCOMPARE(window.state.searchKey, u"gat"_s);
    }

    void emptiedCheckEntryRebuiltAsksOnceThenFallsBack() {
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        window.deck.cards[0].checkState[questionSide] = Check1;
        window.Combo1->selectIndex(4);
        QCOMPARE(session.column(0), QStringList{u"comer"_s});
        // The mark is removed after the list was built, so the rows on screen are out of date
        // until the next rebuild. The previous entry is still 4, the one that is about to come up
        // empty.
        window.deck.cards[0].checkState[questionSide] = Unset;
        session.dialogs.expectMessage();

        // As a list colour change does: a rebuild without a new selection.
        window.RefreshList();

        // Entry 4 finds nothing and reports it, the return to the previous entry 4 finds nothing
        // again, and only then entry 0 is taken. The second miss must stay silent, so exactly one
        // message is expected.
        QCOMPARE(session.dialogsAfterLoad(), QStringList{noResult});
        QCOMPARE(window.Combo1->index(), 0);
        QCOMPARE(window.state.previousGroupIndex, 0);
        QCOMPARE(window.state.listMode, 1);
        QCOMPARE(session.column(0), QStringList({u"comer"_s, u"comer"_s, u"beber"_s, u"beber"_s}));
        QCOMPARE(session.display(), u"\ncomer\n"_s);
    }

    void searchWithoutResultAfterAnEmptiedEntryFallsBackQuietly() {
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        window.deck.cards[1].checkState[questionSide] = Check1;
        window.Combo1->selectIndex(4);
        // This empties the entry that the failed search will return to. The search reports its
        // miss, entry 4 is then passed over without a message, and the window ends on entry 0.
        window.deck.cards[1].checkState[questionSide] = Unset;
        session.dialogs.expectInput(u"zzz"_s);
        session.dialogs.expectMessage();

        window.Combo1->selectIndex(7);

        QCOMPARE(session.dialogsAfterLoad(), QStringList({searchInput(QString()), noResult}));
        QCOMPARE(window.Combo1->index(), 0);
        QCOMPARE(window.state.previousGroupIndex, 0);
        QCOMPARE(window.state.listMode, 1);
        QCOMPARE(window.state.searchKey, QString());
        QCOMPARE(session.display(), u"\ncomer\n"_s);
    }

    void emptyCheckEntryReturnsToThePreviousGroup() {
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        window.Combo1->selectIndex(1);
        // Row 1 of entry 1 is casa. The row is stored, so coming back from the empty entry shows
        // casa again and not gato.
        session.standOn(1, 0);
        session.dialogs.expectMessage();

        window.Combo1->selectIndex(5);

        QCOMPARE(session.dialogsAfterLoad(), QStringList{noResult});
        QCOMPARE(window.Combo1->index(), 1);
        QCOMPARE(window.state.previousGroupIndex, 1);
        QCOMPARE(window.fg->currentRow(), 1);
        QCOMPARE(session.display(), u"\ncasa\n"_s);
        QCOMPARE(window.state.listMode, 1);
    }

    void emptyCheckEntryReturnsToTheSearchWithoutAsking() {
        Session session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"gat"_s);
        window.Combo1->selectIndex(searchOfSearchFile);
        session.dialogs.expectMessage();

        // No card in this file has a mark, so チェック２のみ is empty and the window goes back to the
        // search, which lists the stored key again without an input dialog.
        window.Combo1->selectIndex(3);

        QCOMPARE(session.dialogsAfterLoad(), QStringList({searchInput(QString()), noResult}));
        QCOMPARE(window.Combo1->index(), searchOfSearchFile);
        QCOMPARE(session.column(0), QStringList({u"el gato"_s, u"gatito"_s, u"los gatos"_s}));
        QCOMPARE(window.state.listMode, 1);
    }

    // Numbers come before texts and are compared by value, so 9 stands before 10. Among the texts
    // upper case comes before lower case and kana last. The command decides which column is
    // sorted, whichever column the cursor is in.
    void sortCommands_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("sortOrder");
        QTest::addColumn<QStringList>("records");

        QTest::addRow("読み込み順")
            << u"mnuLstDspRead"_s << 0 << 0
            << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s};
        // 2.5 9 10, then B b b c あ: equal keys keep the record order.
        QTest::addRow("左リスト順")
            << u"mnuLstHidari"_s << 0 << 1
            << QStringList{u"6"_s, u"2"_s, u"1"_s, u"3"_s, u"0"_s, u"4"_s, u"7"_s, u"5"_s};
        QTest::addRow("左リスト順 from the answer column")
            << u"mnuLstHidari"_s << 1 << 1
            << QStringList{u"6"_s, u"2"_s, u"1"_s, u"3"_s, u"0"_s, u"4"_s, u"7"_s, u"5"_s};
        // 2 9 10, then B a a b あ.
        QTest::addRow("右リスト順")
            << u"mnuLstMigi"_s << 1 << 2
            << QStringList{u"0"_s, u"5"_s, u"3"_s, u"6"_s, u"2"_s, u"7"_s, u"1"_s, u"4"_s};
    }

    void sortCommands() {
        QFETCH(QString, action);
        QFETCH(int, column);
        QFETCH(int, sortOrder);
        QFETCH(QStringList, records);
        Session session(file(u"sort.txt"_s, sortFile()));
        frmCard &window = session.window;
        window.Combo1->selectIndex(allCardsOfSortFile);
        session.standOn(2, column);
        // With the full card on show: the rebuilt list still starts with a prompt.
        window.ShowCard();

        session.trigger(action);

        QCOMPARE(session.column(2), records);
        QCOMPARE(window.state.sortOrder, sortOrder);
        // The row number stays; the card on it changes, and shows its prompt.
        QCOMPARE(window.fg->currentRow(), 2);
        QCOMPARE(window.fg->currentColumn(), column);
        // The list was reordered under a fixed cursor, so the card shown is looked up through the
        // new order. For 左リスト順 row 2 holds record 1, and the prompt changes from question 9 to
        // question 10.
        const CardRecord &card = window.deck.cards[records[2].toUInt()];
        QCOMPARE(session.display(),
                 u"\n"_s + (column == 0 ? card.question1 : card.answer1) + u'\n');
        QVERIFY(window.state.questionShown);
        QCOMPARE(window.state.listMode, 1);
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
    }

    void sortKeepsTheRecordOrderOfEqualKeys() {
        // Enough rows for an unstable sort to show; 1 and 1.0 are the same number.
        const QStringList keys{u"1"_s, u"1.0"_s, u"x"_s, u"x"_s};
        QStringList lines{u"<グループ>,同じ"_s};
        QStringList numbers;
        QStringList texts;
        // Records with c % 4 of 0 or 1 have number keys and the others text keys, 24 of each. The
        // expected order is 0, 1, 4, 5 and so on, then 2, 3, 6, 7; comparing 1 and 1.0 as texts
        // would pull 0 and 1 apart.
        for (int c = 0; c < 48; ++c) {
            lines << keys[c % 4] + u",,"_s + QString::number(c);
            (c % 4 < 2 ? numbers : texts) << QString::number(c);
        }
        Session session(file(u"equal.txt"_s, cp932Lines(lines)));
        session.window.Combo1->selectIndex(allCardsOfSortFile);

        session.trigger(u"mnuLstHidari"_s);

        QCOMPARE(session.column(2), numbers + texts);
    }

    void sortCommandReordersTheSearchWithoutAsking() {
        Session session(file(u"sort.txt"_s, sortFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"1"_s);
        window.Combo1->selectIndex(searchOfSearchFile);
        // The key 1 finds record 1 by its question 10 and record 3 by its answer 10. Sorted by
        // answer, 10 comes before b, so the two change places.
        QCOMPARE(session.column(2), QStringList({u"1"_s, u"3"_s}));

        session.trigger(u"mnuLstMigi"_s);

        QCOMPARE(session.column(2), QStringList({u"3"_s, u"1"_s}));
        QCOMPARE(session.dialogsAfterLoad(), QStringList{searchInput(QString())});
        QCOMPARE(window.state.searchKey, u"1"_s);
    }

    void sortCommandFallsBackQuietly_data() {
        QTest::addColumn<bool>("search");
        QTest::addRow("emptied check entry") << false;
        QTest::addRow("stored key that finds nothing") << true;
    }

    // Both cases make the current entry empty behind the window's back, so the rebuild done by the
    // sort command finds no card. Unlike RefreshList, it gives no message and goes to entry 0,
    // with the new sort order already applied there.
    void sortCommandFallsBackQuietly() {
        QFETCH(bool, search);
        Session session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        if (search) {
            session.dialogs.expectInput(u"viv"_s);
            window.Combo1->selectIndex(7);
            window.state.searchKey = u"zzz"_s;
        } else {
            window.deck.cards[4].checkState[questionSide] = Check2;
            window.Combo1->selectIndex(5);
            window.deck.cards[4].checkState[questionSide] = Unset;
        }
        QCOMPARE(session.column(0), QStringList{u"vivir"_s});

        session.trigger(u"mnuLstHidari"_s);

        // The search case has an input dialog in its transcript from the setup, so just the
        // messages are filtered out and compared.
        QCOMPARE(session.dialogsAfterLoad().filter(u"message|"_s), QStringList());
        QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
        QCOMPARE(window.Combo1->index(), 0);
        QCOMPARE(window.state.previousGroupIndex, 0);
        QCOMPARE(session.column(0), QStringList({u"beber"_s, u"beber"_s, u"comer"_s, u"comer"_s}));
        QCOMPARE(window.state.listMode, 1);
    }

    void emptyFirstGroupLeavesTheListEmpty() {
        Session session(testDataPath(u"empty-first-group.txt"_s));
        frmCard &window = session.window;
        const QString caption = u"(0/0) [空] [未設定のみ] empty-first-group\u3000ミポラ"_s;
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
        QCOMPARE(window.Combo1->index(), 0);
        QCOMPARE(window.fg->rowCount(), 0);
        QCOMPARE(session.display(), QString());
        QCOMPARE(window.windowTitle(), caption);

        // Nothing reads a card while there is none.
        session.showAndActivate();
        // Each of these actions normally reads the card under the cursor. With no rows there is no
        // such card, and the text, the caption and the row count have to stay as they were.
        QTest::mouseClick(window.disp, Qt::LeftButton);
        session.trigger(u"mnuNowDisp"_s);
        window.ShowCard();
        window.UpdateCaption();
        // clickCell needs an existing cell, so the click goes to a fixed point in the viewport
        // instead.
        QTest::mouseClick(window.fg->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(session.display(), QString());
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(window.fg->rowCount(), 0);

        // The other group still lists its cards.
        window.Combo1->selectIndex(1);
        QCOMPARE(session.column(0), QStringList({u"comer"_s, u"beber"_s}));
        QCOMPARE(session.display(), u"\ncomer\n"_s);
    }

    // Entry 0 is where every fallback ends, so if it is empty itself the window could go on
    // selecting it. The number of selections is fixed here to show that the chain stops. With
    // listMode 0 the previous entry is skipped, even if it has cards, and no message appears.
    void emptyFirstGroupSelectsEntryZeroOnceMoreAtMost_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("listMode");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selections");
        QTest::addColumn<int>("messages");

        // The selection itself, the return to the previous entry, then entry 0 once more.
        QTest::addRow("quiet selection of entry 0") << 0 << 0 << 0 << QString() << 2 << 0;
        QTest::addRow("quiet selection of entry 0 after a card")
            << 1 << 0 << 0 << QString() << 2 << 0;
        QTest::addRow("entry 0 selected by the user") << 0 << 1 << 0 << QString() << 3 << 1;
        QTest::addRow("empty check entry") << 0 << 1 << 4 << QString() << 3 << 1;
        QTest::addRow("search without result") << 0 << 1 << 6 << u"zzz"_s << 3 << 1;
    }

    void emptyFirstGroupSelectsEntryZeroOnceMoreAtMost() {
        QFETCH(int, from);
        QFETCH(int, listMode);
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(int, selections);
        QFETCH(int, messages);
        Session session(testDataPath(u"empty-first-group.txt"_s));
        frmCard &window = session.window;
        if (from != 0) {
            window.Combo1->selectIndex(from);
            QCOMPARE(session.display(), u"\ncomer\n"_s);
        }
        window.state.listMode = listMode;
        if (!typed.isEmpty())
            session.dialogs.expectInput(typed);
        for (int i = 0; i < messages; ++i)
            session.dialogs.expectMessage();
        // The spy is created after the setup, so it does not count the selections made while
        // loading or the move to the entry in "from".
        QSignalSpy clicks(window.Combo1, &Selector::clicked);

        window.Combo1->selectIndex(entry);

        QCOMPARE(clicks.count(), selections);
        QCOMPARE(session.dialogsAfterLoad().filter(u"message|"_s).size(), messages);
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
        QCOMPARE(window.Combo1->index(), 0);
        QCOMPARE(window.state.previousGroupIndex, 0);
        // The mode is still the one set before the selection: 0 for the quiet cases and 1 for the
        // others.
        QCOMPARE(window.state.listMode, listMode);
        QCOMPARE(window.fg->rowCount(), 0);
        QCOMPARE(session.display(), QString());
        QCOMPARE(window.windowTitle(), u"(0/0) [空] [未設定のみ] empty-first-group\u3000ミポラ"_s);
    }

    // A call on the recorded cell switches between prompt and full card; on any other cell it
    // starts with the prompt. The start has already shown and recorded cell 0, 0, so the first
    // click there gives the full card at once.
    void clicksToggleTheDisplay_data() {
        QTest::addColumn<QList<QPoint>>("cells"); // x the column, y the row
        QTest::addColumn<QStringList>("texts");

        const QString prompt = u"\ncomer\nこめる"_s;
        const QString full = u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s;
        QTest::addRow("same cell again and again")
            << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}} << QStringList{full, prompt, full};
        QTest::addRow("other column of the same row")
            << QList<QPoint>{{1, 0}, {1, 0}}
            << QStringList{u"\n食べる\ntaberu"_s, u"\n食べる\ntaberu\n\ncomer\nこめる\n\nn1\nn2"_s};
        // The side of the cursor always comes first. Leaving the full card for the other column
        // shows the answer prompt and not the full card again.
        QTest::addRow("other column after the full card")
            << QList<QPoint>{{0, 0}, {1, 0}} << QStringList{full, u"\n食べる\ntaberu"_s};
        QTest::addRow("another row after the full card")
            << QList<QPoint>{{0, 0}, {0, 1}, {0, 1}}
            << QStringList{full, u"\nbeber\n"_s, u"\nbeber\n\n\n飲む\nnomu"_s};
        QTest::addRow("another row after a prompt")
            << QList<QPoint>{{1, 1}, {0, 0}} << QStringList{u"\n飲む\nnomu"_s, prompt};
    }

    void clicksToggleTheDisplay() {
        QFETCH(QList<QPoint>, cells);
        QFETCH(QStringList, texts);
        Session session(file(u"verbs.txt"_s, verbsFile()));
        session.showAndActivate();
        QCOMPARE(session.display(), u"\ncomer\nこめる"_s);

        // Each text is checked after its own click, since the outcome depends on all the clicks
        // before it.
        for (qsizetype i = 0; i < cells.size(); ++i) {
            session.clickCell(cells[i].y(), cells[i].x());
            QCOMPARE(session.window.fg->currentRow(), cells[i].y());
            QCOMPARE(session.window.fg->currentColumn(), cells[i].x());
            QCOMPARE(session.display(), texts[i]);
        }
    }

    // The caption joins the shown fields with single spaces and adds two more before the count. An
    // empty second field keeps its space, so beber is followed by three. Notes are left out even
    // when the full card is shown.
    void caption_data() {
        QTest::addColumn<QList<QPoint>>("cells"); // clicked, x the column, y the row
        QTest::addColumn<int>("answerMark");      // of the first card
        QTest::addColumn<int>("stepFilter");
        QTest::addColumn<QString>("caption");

        const QString tail = u" [未設定のみ] verbs\u3000ミポラ"_s;
        QTest::addRow("prompt after the start")
            << QList<QPoint>{} << 0 << 0 << u"comer こめる  (1/2) [動詞] [未設定]"_s + tail;
        QTest::addRow("full card") << QList<QPoint>{{0, 0}} << 0 << 0
                                   << u"comer こめる 食べる taberu  (1/2) [動詞] [未設定]"_s + tail;
        QTest::addRow("prompt with an empty second field")
            << QList<QPoint>{{0, 1}} << 0 << 0 << u"beber   (2/2) [動詞] [未設定]"_s + tail;
        QTest::addRow("full card with an empty second field")
            << QList<QPoint>{{0, 1}, {0, 1}} << 0 << 0
            << u"beber  飲む nomu  (2/2) [動詞] [未設定]"_s + tail;
        QTest::addRow("marked answer side, question side shown")
            << QList<QPoint>{{0, 0}} << 1 << 0
            << u"comer こめる 食べる taberu  (1/2) [動詞] [未設定]"_s + tail;
        // The mark in the caption belongs to the side of the cursor: with the answer marked,
        // column 1 gives チェック１, while column 0 in the row above still gives 未設定.
        QTest::addRow("marked answer side shown")
            << QList<QPoint>{{1, 0}} << 1 << 0
            << u"食べる taberu  (1/2) [動詞] [チェック１]"_s + tail;
        QTest::addRow("step filter")
            << QList<QPoint>{} << 2 << 3
            << u"comer こめる  (1/2) [動詞] [未設定] [全て] verbs\u3000ミポラ"_s;
    }

    void caption() {
        QFETCH(QList<QPoint>, cells);
        QFETCH(int, answerMark);
        QFETCH(int, stepFilter);
        QFETCH(QString, caption);
        Session session(file(u"verbs.txt"_s, verbsFile()));
        session.showAndActivate();
        // Writing to the deck does not redraw anything. The selection in Combo2 and the clicks
        // that follow rebuild the caption, so the mark has to be set before them.
        session.window.deck.cards[0].checkState[answerSide] = static_cast<std::int16_t>(answerMark);
        session.window.Combo2->selectIndex(stepFilter);

        for (const QPoint &cell : cells)
            session.clickCell(cell.y(), cell.x());

        QCOMPARE(session.window.windowTitle(), caption);
    }

    void captionFollowsTheCursorWhileTheDisplayStays() {
        Session session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        // The cursor moves without ShowCard, so the text still shows comer. Selecting a step
        // filter rebuilds the caption from the cursor and leaves the text alone.
        window.fg->setCurrentCell(1, 0);

        window.Combo2->selectIndex(3);

        QCOMPARE(window.windowTitle(), u"beber   (2/2) [動詞] [未設定] [全て] verbs\u3000ミポラ"_s);
        QCOMPARE(session.display(), u"\ncomer\nこめる"_s);
    }

    void hiddenColumnIsBroughtBackToTheAnswerColumn() {
        Session session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        // Column 2 holds the record number and has no side of a card. ShowCard moves the cursor to
        // column 1 before it stores the column, so the value 2 never reaches savedColumn.
        window.fg->setCurrentCell(0, 2);

        window.ShowCard();

        QCOMPARE(window.fg->currentColumn(), 1);
        QCOMPARE(window.state.savedColumn, 1);
        QCOMPARE(session.display(), u"\n食べる\ntaberu"_s);
        QVERIFY(window.windowTitle().startsWith(u"食べる taberu  (1/2)"_s));
    }

    void displayRecordsTheCellOnlyAfterTheStart() {
        Session session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        // Puts the window back into its starting phase, in which ShowCard draws the card but
        // leaves the recorded row and column alone.
        window.state.startupDone = false;
        session.standOn(1, 1);
        QCOMPARE(session.display(), u"\n飲む\nnomu"_s);
        QCOMPARE(window.state.savedRow[0], 0);
        QCOMPARE(window.state.savedColumn, 0);
        // Not on the recorded cell: the prompt again, not the full card.
        window.ShowCard();
        QCOMPARE(session.display(), u"\n飲む\nnomu"_s);

        window.state.startupDone = true;
        // The first call after the start still finds a different recorded cell, so it shows the
        // prompt and records row 1, column 1. The next call is then on the recorded cell and gives
        // the full card, answer first.
        window.ShowCard();
        QCOMPARE(window.state.savedRow[0], 1);
        QCOMPARE(window.state.savedColumn, 1);
        window.ShowCard();
        QCOMPARE(session.display(), u"\n飲む\nnomu\n\nbeber\n"_s);
    }

    void displayOnly_data() {
        QTest::addColumn<bool>("menu");
        QTest::addRow("button 表示のみ") << false;
        QTest::addRow("menu entry") << true;
    }

    void displayOnly() {
        QFETCH(bool, menu);
        Session session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        session.showAndActivate();
        QCOMPARE(window.disp->text(), u"表示のみ"_s);
        const auto press = [&] {
            // Taking the focus away before each press makes the check meaningful, because both the
            // button and the menu entry have to hand it back to the list.
            window.Combo1->setFocus();
            if (menu)
                session.trigger(u"mnuNowDisp"_s);
            else
                QTest::mouseClick(window.disp, Qt::LeftButton);
        };

        press();
        QCOMPARE(session.display(), u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.fg));
        press();
        QCOMPARE(session.display(), u"\ncomer\nこめる"_s);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(window.fg));
    }

    // A prompt is a line break, the first field, a line break and the second field. The full card
    // adds two line breaks and the other side; if there are notes, one more line break follows and
    // then each note after a line break of its own. A single empty note therefore still adds two
    // line breaks.
    void exactDisplayText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("full");

        QTest::addRow("no note") << u"comer,こめる,食べる,taberu"_s << u"\ncomer\nこめる"_s
                                 << u"\ncomer\nこめる\n\n食べる\ntaberu"_s;
        QTest::addRow("one empty note") << u"comer,こめる,食べる,taberu,"_s << u"\ncomer\nこめる"_s
                                        << u"\ncomer\nこめる\n\n食べる\ntaberu\n\n"_s;
        QTest::addRow("two notes") << u"comer,こめる,食べる,taberu,n1,n2"_s << u"\ncomer\nこめる"_s
                                   << u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s;
        QTest::addRow("empty fields") << u"comer"_s << u"\ncomer\n"_s << u"\ncomer\n\n\n\n"_s;
    }

    void exactDisplayText() {
        QFETCH(QString, line);
        QFETCH(QString, prompt);
        QFETCH(QString, full);
        // The file has no group line, and its one card is nevertheless listed and shown after
        // loading.
        Session session(file(u"one.txt"_s, cp932Lines({line})));
        QCOMPARE(session.display(), prompt);
        // The start has recorded the cell, so this call acts as a second look and gives the full
        // card; the next one returns to exactly the same prompt.
        session.window.DisplayOnly();
        QCOMPARE(session.display(), full);
        session.window.DisplayOnly();
        QCOMPARE(session.display(), prompt);
    }
};

// The class with Q_OBJECT is declared in a source file and not in a header, so the moc output has
// to be included at the end, after the class is complete.
MIPORA_TEST_MAIN(ListAndDisplayTest)
#include "test_list_and_display.moc"
