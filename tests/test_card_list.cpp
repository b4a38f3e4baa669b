/*
 * Checks what the card list holds after an entry of the group selector is chosen, and where
 * cursor, focus and display end up. Each case opens a small deck file in a ListSession, sets
 * marks, remembered places or scripted dialog answers as needed, and then selects an entry, which
 * builds the list at once. That order matters, because the selection reads the state and asks its
 * questions during the call. The results are read from the grid's columns, the display, the stored
 * state and the log of dialogs.
 */
#include "support/list_and_display_fixtures.h"
#include "support/window_controls.h"

// The list of each kind of group selector entry, its rows, and the search.
class CardListTest : public ListAndDisplayTest {
    Q_OBJECT

private slots:
    // Starts each case without settings that an earlier one may have stored.
    void init() { clearSettingsStore(); }

    void listOfEachEntry_data() {
        // The saved column decides which side's marks count: 0 for the question, 1 for the answer.
        // The listed texts and the records run in parallel, row by row.
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("savedColumn");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QStringList>("records");

        QTest::addRow("group named once")
            << 1 << 0 << QStringList{u"gato"_s, u"casa"_s} << QStringList{u"2"_s, u"3"_s};
        QTest::addRow("second group of a doubled name")
            << 2 << 0 << QStringList{u"vivir"_s, u"vivir"_s} << QStringList{u"4"_s, u"4"_s};
        // The marks come from the test function below. On the question side cards 1, 2 and 4 are
        // unset, and on the answer side cards 0 and 1, so the same entry gives beber, gato, vivir
        // or comer, beber.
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
        // No mark filters this entry, so all five cards appear whatever their marks; the answer
        // column is saved only to see the cursor go there.
        QTest::addRow("全表示 in record order")
            << 6 << 1 << QStringList{u"comer"_s, u"beber"_s, u"gato"_s, u"casa"_s, u"vivir"_s}
            << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s};
    }

    void listOfEachEntry() {
        QFETCH(int, entry);
        QFETCH(int, savedColumn);
        QFETCH(QStringList, listed);
        QFETCH(QStringList, records);
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // Question side, answer side for each card.
        const std::array<std::array<std::int16_t, 2>, 5> marks{
            {{Check1, Unset}, {Unset, Unset}, {Unset, Check1}, {Check2, Check1}, {Unset, Check2}}};
        // Marks and column have to be in place before the selection, because the list is not built
        // again after it.
        for (size_t c = 0; c < marks.size(); ++c)
            window.session().deck().cards[c].checkState = marks[c];
        window.session().state().savedColumn = savedColumn;

        control<Selector>(window, "Combo1")->selectIndex(entry);

        QCOMPARE(session.column(0), listed);
        // Column 2 is the hidden record column. It tells equal texts apart from equal cards: vivir
        // twice with record 4 is one card listed twice.
        QCOMPARE(session.column(2), records);
        QCOMPARE(control<CardGrid>(window, "fg")->currentColumn(), savedColumn);
        // Apart from the search, choosing an entry must raise no dialog.
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
    }

    void rowsCarryTheCardAndTheColourOfEachSide() {
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // Different marks on the two sides of one card show that each cell takes the colour of its
        // own side. Card 3 has the answer unset, and card 1 is left unmarked.
        window.session().deck().cards[0].checkState = {Check1, Check2};
        window.session().deck().cards[3].checkState = {Check2, Unset};
        // Entry 6 lists the cards in record order, so row and card number agree in the checks
        // below.
        control<Selector>(window, "Combo1")->selectIndex(6);

        QCOMPARE(session.column(1),
                 QStringList({u"食べる"_s, u"飲む"_s, u"猫"_s, u"家"_s, u"住む"_s}));
        const CardGrid &fg = *control<CardGrid>(window, "fg");
        QCOMPARE(fg.cellColour(0, 0), window.session().deck().check1Colour);
        QCOMPARE(fg.cellColour(0, 1), window.session().deck().check2Colour);
        QCOMPARE(fg.cellColour(1, 0), window.session().deck().unsetColour);
        QCOMPARE(fg.cellColour(3, 0), window.session().deck().check2Colour);
        QCOMPARE(fg.cellColour(3, 1), window.session().deck().unsetColour);
    }

    void doubledGroupNameListsEachCardTwiceSideBySide() {
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // Entry 0 is the start's selection.
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(session.column(0), QStringList({u"comer"_s, u"comer"_s, u"beber"_s, u"beber"_s}));
        // The two copies of a card stand next to each other, giving 0, 0, 1, 1 and not 0, 1, 0, 1.
        QCOMPARE(session.column(2), QStringList({u"0"_s, u"0"_s, u"1"_s, u"1"_s}));
        // The title counts rows, not cards: two cards listed twice make 4, and the cursor is on
        // the first.
        QCOMPARE(window.windowTitle(),
                 u"comer   (1/4) [動詞] [未設定] [未設定のみ] groups\u3000ミポラ"_s);
    }

    void namesakeOfAFixedEntry_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");

        // Entries: 0 the namesake, 1 他, 2 未設定のみ ... 5 全表示, 6 検索.
        QTest::addRow("group 全表示: its cards twice, every card once")
            << u"全表示"_s << 0 << QString() << QStringList{u"a"_s, u"a"_s, u"a"_s, u"b"_s};
        // Entry 5 is the fixed entry itself, so its namesake adds nothing and a and b appear once
        // each.
        QTest::addRow("fixed 全表示 beside its namesake")
            << u"全表示"_s << 5 << QString() << QStringList{u"a"_s, u"b"_s};
        QTest::addRow("group 未設定のみ")
            << u"未設定のみ"_s << 0 << QString() << QStringList{u"a"_s, u"a"_s, u"a"_s, u"b"_s};
        // The card b belongs to the other group, so finding it shows that the search covers the
        // whole deck and not the group's own card.
        QTest::addRow("group 検索 searches every card")
            << u"検索"_s << 0 << u"b"_s << QStringList{u"b"_s};
    }

    void namesakeOfAFixedEntry() {
        QFETCH(QString, group);
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        ListSession session(file(
            u"namesake.txt"_s,
            cp932Lines({u"<グループ>,"_s + group, u"a,,あ"_s, u"<グループ>,他"_s, u"b,,い"_s})));
        // An answer is prepared for the search row alone; in the other rows a dialog would count
        // as unexpected.
        if (!typed.isEmpty())
            session.dialogs.expectInput(typed);

        control<Selector>(session.window, "Combo1")->selectIndex(entry);

        QCOMPARE(session.column(0), listed);
        // Fails if the prepared answer was not used, which means that the search did not ask for
        // its key.
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
    }

    void rememberedRow_data() {
        QTest::addColumn<int>("remembered");
        QTest::addColumn<int>("row");
        QTest::addRow("inside the list") << 3 << 3;
        // The list has five rows, 0 to 4, so 5 is the first row outside it and the cursor falls
        // back to row 0.
        QTest::addRow("just beyond the last row") << 5 << 0;
        QTest::addRow("far beyond the list") << 10 << 0;
    }

    void rememberedRow() {
        QFETCH(int, remembered);
        QFETCH(int, row);
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        // Rows are remembered for each selector entry; index 6 belongs to 全表示, which is selected
        // next.
        window.session().state().savedRow[6] = remembered;
        control<Selector>(window, "Combo1")->selectIndex(6);

        QCOMPARE(control<CardGrid>(window, "fg")->currentRow(), row);
        // The display shows the question of the cursor's row between two line breaks.
        QCOMPARE(session.display(), u"\n"_s + session.column(0)[row] + u'\n');
        QVERIFY(window.session().state().questionShown);
        // The row really used is written back, so a remembered 5 or 10 becomes 0 in the state too.
        QCOMPARE(window.session().state().savedRow[6], row);
    }

    void listScrollsToOneRowAboveTheCursor() {
        QStringList lines{u"<グループ>,長い"_s};
        // With 48 rows, enough follow row 30 for row 29 to reach the top; close to the end of a
        // list the view could not scroll that far.
        for (int c = 0; c < 48; ++c)
            lines << u"q"_s + QString::number(c) + u",,a"_s + QString::number(c);
        ListSession session(file(u"long.txt"_s, cp932Lines(lines)));
        frmCard &window = session.window;
        // The window has to be on screen, because the first visible row depends on the laid-out
        // size of the grid.
        QVERIFY(showActive(window));
        window.session().state().savedRow[0] = 30;
        window.session().state().savedColumn = 1;

        control<Selector>(window, "Combo1")->selectIndex(0);

        QCOMPARE(control<CardGrid>(window, "fg")->currentRow(), 30);
        QCOMPARE(control<CardGrid>(window, "fg")->firstVisibleRow(), 29);
        // The saved column 1 becomes the first visible one, and the display starts with that side:
        // the answer a30, not the question q30.
        QCOMPARE(control<CardGrid>(window, "fg")->firstVisibleColumn(), 1);
        QCOMPARE(session.display(), u"\na30\n"_s);
    }

    void selectionGivesTheFocusToTheList() {
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        QVERIFY(showActive(window));
        // The selector gets the focus first, so that its move to the list can be seen.
        control<Selector>(window, "Combo1")->setFocus();
        control<Selector>(window, "Combo1")->selectIndex(1);
        // The cast gives both sides the same pointer type, which QCOMPARE requires.
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(control<CardGrid>(window, "fg")));
    }

    void search_data() {
        // The stored key is the one left by an earlier search, and the dialog offers it again. An
        // empty typed text stands for a cancelled input.
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");

        // The search skips a leading el or los, so gat finds el gato and los gatos as well as
        // gatito. El gato is missing, because the capitalised article is not skipped.
        QTest::addRow("behind the articles")
            << QString() << u"gat"_s << QStringList{u"el gato"_s, u"gatito"_s, u"los gatos"_s};
        // Case counts: El finds El gato but not el gato.
        QTest::addRow("capitalised article by itself")
            << u"perro"_s << u"El"_s << QStringList{u"El gato"_s};
        QTest::addRow("answer prefix")
            << u"El"_s << u"猫"_s << QStringList{u"el gato"_s, u"los gatos"_s};
        QTest::addRow("cancelled: every card")
            << u"gat"_s << QString()
            << QStringList{u"el gato"_s, u"El gato"_s, u"gatito"_s, u"los gatos"_s, u"perro"_s};
    }

    void search() {
        QFETCH(QString, storedKey);
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        ListSession session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        window.session().state().searchKey = storedKey;
        // The answer is lined up before the selection, since choosing the search entry asks for
        // the key at once.
        session.dialogs.expectInput(typed);

        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);

        QCOMPARE(session.dialogsAfterLoad(), QStringList{searchInput(storedKey)});
        QCOMPARE(session.column(0), listed);
        // The typed text replaces the stored key even when the input was cancelled, which leaves
        // the key empty.
        QCOMPARE(window.session().state().searchKey, typed);
        // The search entry becomes the place to which a later search without result returns.
        QCOMPARE(window.session().state().previousGroupIndex, searchOfSearchFile);
        QCOMPARE(session.display(), u"\n"_s + listed.first() + u'\n');
    }

    void searchWithoutResultReturnsToTheGroup() {
        ListSession session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"gat"_s);
        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);
        // Leaving the search for entry 0 makes that group the place to return to; row 2 of it then
        // shows whether the cursor comes back as well.
        control<Selector>(window, "Combo1")->selectIndex(0);
        session.standOn(2, 0);
        // "い猫" stands inside 大きい猫, not at its start.
        session.dialogs.expectInput(u"い猫"_s);
        session.dialogs.expectMessage();

        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);

        // The second input offers gat, the key of the search that succeeded, and the message
        // follows it.
        QCOMPARE(session.dialogsAfterLoad(),
                 QStringList({searchInput(QString()), searchInput(u"gat"_s), noResult}));
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(window.session().state().previousGroupIndex, 0);
        // The return restores the row too, so the display shows gatito again and not the group's
        // first card.
        QCOMPARE(control<CardGrid>(window, "fg")->currentRow(), 2);
        QCOMPARE(session.display(), u"\ngatito\n"_s);
        // A key without result is not stored: gat stays and will be offered next time.
        QCOMPARE(window.session().state().searchKey, u"gat"_s);
        QCOMPARE(window.session().state().listMode, ListMode::normal);
    }

    void searchWithoutResultFromTheSearchKeepsTheStoredKey() {
        ListSession session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"gat"_s);
        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);
        // The search itself is the previous entry here, so the return after zzz leads back to the
        // search and not to a group.
        session.dialogs.expectInput(u"zzz"_s);
        session.dialogs.expectMessage();

        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);

        // The return to the search lists the stored key without asking again.
        QCOMPARE(session.dialogsAfterLoad(),
                 QStringList({searchInput(QString()), searchInput(u"gat"_s), noResult}));
        QCOMPARE(control<Selector>(window, "Combo1")->index(), searchOfSearchFile);
        // These are the rows for gat, so the list is built from the stored key and not from zzz.
        QCOMPARE(session.column(0), QStringList({u"el gato"_s, u"gatito"_s, u"los gatos"_s}));
        QCOMPARE(window.session().state().searchKey, u"gat"_s);
    }
};

MIPORA_TEST_MAIN(CardListTest)
#include "test_card_list.moc"
