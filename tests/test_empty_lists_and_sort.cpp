/*
 * Drives a card window through lists that have nothing to show and through the sort commands. Each
 * test loads a card file into a ListSession, picks entries in Combo1 or triggers a menu action,
 * then compares the grid's columns, the display, the session state and the dialogs that appeared.
 * Replies must be queued before the step that opens a dialog, because the dialog is answered while
 * that step runs. Marks and search keys are also changed directly in the session, which leaves the
 * list as it was until something rebuilds it; that is how an entry is emptied while selected.
 */
#include "support/list_and_display_fixtures.h"
#include "support/window_controls.h"

// Lists that come out empty, their messages and fallbacks, and the sort commands.
class EmptyListsAndSortTest : public ListAndDisplayTest {
    Q_OBJECT

private slots:
    // Runs before every test and every data row, so no setting saved by one of them reaches the
    // next.
    void init() { clearSettingsStore(); }
    void emptiedCheckEntryRebuiltAsksOnceThenFallsBack() {
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        window.session().deck().cards[0].checkState[questionSide] = Check1;
        // Entry 4 of this file lists the cards whose question side has Check1, here card 0 alone.
        control<Selector>(window, "Combo1")->selectIndex(4);
        QCOMPARE(session.column(0), QStringList{u"comer"_s});
        // Taking the mark away empties the selected entry, but the grid still shows the old card
        // until the rebuild below.
        window.session().deck().cards[0].checkState[questionSide] = Unset;
        session.dialogs.expectMessage();

        // As a list colour change does: a rebuild without a new selection.
        window.RefreshList();

        QCOMPARE(session.dialogsAfterLoad(), QStringList{noResult});
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(window.session().state().previousGroupIndex, 0);
        QCOMPARE(window.session().state().listMode, ListMode::normal);
        // The fallback is a full selection of entry 0: its four cards are listed in file order and
        // the first one is displayed.
        QCOMPARE(session.column(0), QStringList({u"comer"_s, u"comer"_s, u"beber"_s, u"beber"_s}));
        QCOMPARE(session.display(), u"\ncomer\n"_s);
    }

    void searchWithoutResultAfterAnEmptiedEntryFallsBackQuietly() {
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        window.session().deck().cards[1].checkState[questionSide] = Check1;
        control<Selector>(window, "Combo1")->selectIndex(4);
        window.session().deck().cards[1].checkState[questionSide] = Unset;
        session.dialogs.expectInput(u"zzz"_s);
        // One message is queued although two lists come out empty: the search for zzz, then entry
        // 4, which has lost its only mark. The second step must go on to entry 0 without a word.
        session.dialogs.expectMessage();

        control<Selector>(window, "Combo1")->selectIndex(7);

        QCOMPARE(session.dialogsAfterLoad(), QStringList({searchInput(QString()), noResult}));
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(window.session().state().previousGroupIndex, 0);
        QCOMPARE(window.session().state().listMode, ListMode::normal);
        // The key that found nothing is not kept for a later rebuild.
        QCOMPARE(window.session().state().searchKey, QString());
        QCOMPARE(session.display(), u"\ncomer\n"_s);
    }

    void emptyCheckEntryReturnsToThePreviousGroup() {
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        control<Selector>(window, "Combo1")->selectIndex(1);
        // Leaves the cursor on the second row, so that the return can be seen to restore the row
        // as well as the entry.
        session.standOn(1, 0);
        session.dialogs.expectMessage();

        // Entry 5 lists cards marked Check2, and no card has that mark here.
        control<Selector>(window, "Combo1")->selectIndex(5);

        QCOMPARE(session.dialogsAfterLoad(), QStringList{noResult});
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 1);
        QCOMPARE(window.session().state().previousGroupIndex, 1);
        QCOMPARE(control<CardGrid>(window, "fg")->currentRow(), 1);
        QCOMPARE(session.display(), u"\ncasa\n"_s);
        QCOMPARE(window.session().state().listMode, ListMode::normal);
    }

    void emptyCheckEntryReturnsToTheSearchWithoutAsking() {
        ListSession session(file(u"search.txt"_s, searchFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"gat"_s);
        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);
        session.dialogs.expectMessage();

        control<Selector>(window, "Combo1")->selectIndex(3);

        // One input dialog for two runs of the search: the return to the search entry uses the
        // stored key gat, and the same three cards come back.
        QCOMPARE(session.dialogsAfterLoad(), QStringList({searchInput(QString()), noResult}));
        QCOMPARE(control<Selector>(window, "Combo1")->index(), searchOfSearchFile);
        QCOMPARE(session.column(0), QStringList({u"el gato"_s, u"gatito"_s, u"los gatos"_s}));
        QCOMPARE(window.session().state().listMode, ListMode::normal);
    }

    // The records column gives the expected order as indexes into the deck, which is what column 2
    // of the grid shows.
    void sortCommands_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("column");
        QTest::addColumn<SortOrder>("sortOrder");
        QTest::addColumn<QStringList>("records");

        QTest::addRow("読み込み順")
            << u"mnuLstDspRead"_s << 0 << SortOrder::readOrder
            << QStringList{u"0"_s, u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"7"_s};
        // 2.5 9 10, then B b b c あ: equal keys keep the record order.
        QTest::addRow("左リスト順")
            << u"mnuLstHidari"_s << 0 << SortOrder::byLeftColumn
            << QStringList{u"6"_s, u"2"_s, u"1"_s, u"3"_s, u"0"_s, u"4"_s, u"7"_s, u"5"_s};
        // The action alone chooses the sort key. With the cursor in the answer column the order
        // must be the same as in the row above.
        QTest::addRow("左リスト順 from the answer column")
            << u"mnuLstHidari"_s << 1 << SortOrder::byLeftColumn
            << QStringList{u"6"_s, u"2"_s, u"1"_s, u"3"_s, u"0"_s, u"4"_s, u"7"_s, u"5"_s};
        // 2 9 10, then B a a b あ.
        QTest::addRow("右リスト順")
            << u"mnuLstMigi"_s << 1 << SortOrder::byRightColumn
            << QStringList{u"0"_s, u"5"_s, u"3"_s, u"6"_s, u"2"_s, u"7"_s, u"1"_s, u"4"_s};
    }

    void sortCommands() {
        QFETCH(QString, action);
        QFETCH(int, column);
        QFETCH(SortOrder, sortOrder);
        QFETCH(QStringList, records);
        ListSession session(file(u"sort.txt"_s, sortFile()));
        frmCard &window = session.window;
        control<Selector>(window, "Combo1")->selectIndex(allCardsOfSortFile);
        session.standOn(2, column);
        // With the full card on show: the rebuilt list still starts with a prompt.
        window.ShowCard();

        triggerAction(session.window, action);

        QCOMPARE(session.column(2), records);
        QCOMPARE(window.session().state().sortOrder, sortOrder);
        // The row number stays; the card on it changes, and shows its prompt.
        QCOMPARE(control<CardGrid>(window, "fg")->currentRow(), 2);
        QCOMPARE(control<CardGrid>(window, "fg")->currentColumn(), column);
        // The cursor stays on row 2, so the card to expect is whatever the sort put there. For the
        // left order that is records[2], card 1; the cursor's column then decides whether its
        // question or its answer is the prompt.
        const CardRecord &card = window.session().deck().cards[records[2].toUInt()];
        QCOMPARE(session.display(),
                 u"\n"_s + (column == 0 ? card.question1() : card.answer1()) + u'\n');
        QVERIFY(window.session().state().questionShown);
        QCOMPARE(window.session().state().listMode, ListMode::normal);
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
    }

    void sortKeepsTheRecordOrderOfEqualKeys() {
        // Enough rows for an unstable sort to show; 1 and 1.0 are the same number.
        const QStringList keys{u"1"_s, u"1.0"_s, u"x"_s, u"x"_s};
        QStringList lines{u"<グループ>,同じ"_s};
        QStringList numbers;
        QStringList texts;
        // The keys repeat every four cards, giving 24 numbers and 24 texts. Cards 0, 1, 4, 5 and
        // so on must lead in that order; comparing 1 and 1.0 as text would instead put 0, 4, 8
        // first.
        for (int c = 0; c < 48; ++c) {
            lines << keys[c % 4] + u",,"_s + QString::number(c);
            (c % 4 < 2 ? numbers : texts) << QString::number(c);
        }
        ListSession session(file(u"equal.txt"_s, cp932Lines(lines)));
        control<Selector>(session.window, "Combo1")->selectIndex(allCardsOfSortFile);

        triggerAction(session.window, u"mnuLstHidari"_s);

        QCOMPARE(session.column(2), numbers + texts);
    }

    void sortCommandReordersTheSearchWithoutAsking() {
        ListSession session(file(u"sort.txt"_s, sortFile()));
        frmCard &window = session.window;
        session.dialogs.expectInput(u"1"_s);
        control<Selector>(window, "Combo1")->selectIndex(searchOfSearchFile);
        QCOMPARE(session.column(2), QStringList({u"1"_s, u"3"_s}));

        triggerAction(session.window, u"mnuLstMigi"_s);

        // Both found cards have 10 as a key, record 1 on the left and record 3 on the right. In
        // the right order the number 10 of record 3 goes before the text b of record 1.
        QCOMPARE(session.column(2), QStringList({u"3"_s, u"1"_s}));
        // The only input dialog is the one from selecting the entry; the sort searches again with
        // the stored key.
        QCOMPARE(session.dialogsAfterLoad(), QStringList{searchInput(QString())});
        QCOMPARE(window.session().state().searchKey, u"1"_s);
    }

    void sortCommandFallsBackQuietly_data() {
        QTest::addColumn<bool>("search");
        QTest::addRow("emptied check entry") << false;
        QTest::addRow("stored key that finds nothing") << true;
    }

    void sortCommandFallsBackQuietly() {
        QFETCH(bool, search);
        ListSession session(file(u"groups.txt"_s, groupsFile()));
        frmCard &window = session.window;
        if (search) {
            session.dialogs.expectInput(u"viv"_s);
            control<Selector>(window, "Combo1")->selectIndex(7);
            // Replaces the key behind the list's back, so the search that just found vivir finds
            // nothing when the sort runs it again.
            window.session().state().searchKey = u"zzz"_s;
        } else {
            window.session().deck().cards[4].checkState[questionSide] = Check2;
            control<Selector>(window, "Combo1")->selectIndex(5);
            window.session().deck().cards[4].checkState[questionSide] = Unset;
        }
        // Both ways of preparing end with the same single card on show, and from here the checks
        // are shared.
        QCOMPARE(session.column(0), QStringList{u"vivir"_s});

        triggerAction(session.window, u"mnuLstHidari"_s);

        // The search row has already recorded its input dialog, so only messages are filtered out
        // and counted.
        QCOMPARE(session.dialogsAfterLoad().filter(u"message|"_s), QStringList());
        QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(window.session().state().previousGroupIndex, 0);
        // Entry 0 is listed in the newly chosen order. In file order the two comer cards would
        // come first.
        QCOMPARE(session.column(0), QStringList({u"beber"_s, u"beber"_s, u"comer"_s, u"comer"_s}));
        QCOMPARE(window.session().state().listMode, ListMode::normal);
    }

    void emptyFirstGroupLeavesTheListEmpty() {
        ListSession session(testDataPath(u"empty-first-group.txt"_s));
        frmCard &window = session.window;
        // The caption separates the file name from the program name with an ideographic space,
        // written as an escape because it can't be told from other blanks by eye.
        const QString caption = u"(0/0) [空] [未設定のみ] empty-first-group\u3000ミポラ"_s;
        QCOMPARE(session.dialogsAfterLoad(), QStringList());
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(control<CardGrid>(window, "fg")->rowCount(), 0);
        QCOMPARE(session.display(), QString());
        QCOMPARE(window.windowTitle(), caption);

        // Nothing reads a card while there is none.
        QVERIFY(showActive(window));
        QTest::mouseClick(control<QPushButton>(window, "disp"), Qt::LeftButton);
        triggerAction(session.window, u"mnuNowDisp"_s);
        window.ShowCard();
        window.UpdateCaption();
        // Clicks inside the grid arrive at its viewport. The point near the corner is where a
        // first row would be.
        QTest::mouseClick(control<CardGrid>(window, "fg")->viewport(), Qt::LeftButton, {},
                          QPoint(5, 5));
        QCOMPARE(session.display(), QString());
        QCOMPARE(window.windowTitle(), caption);
        QCOMPARE(control<CardGrid>(window, "fg")->rowCount(), 0);

        // The other group still lists its cards.
        control<Selector>(window, "Combo1")->selectIndex(1);
        QCOMPARE(session.column(0), QStringList({u"comer"_s, u"beber"_s}));
        QCOMPARE(session.display(), u"\ncomer\n"_s);
    }

    void emptyFirstGroupSelectsEntryZeroOnceMoreAtMost_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<ListMode>("listMode");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("selections");
        QTest::addColumn<int>("messages");

        // The selection itself, the return to the previous entry, then entry 0 once more.
        const ListMode quiet = ListMode::quiet;
        // In normal mode an empty result costs one message and three selections. Entry 0 is empty
        // as well, so without a limit each fallback would start another.
        const ListMode normal = ListMode::normal;
        QTest::addRow("quiet selection of entry 0") << 0 << quiet << 0 << QString() << 2 << 0;
        // Entry 1 has a card to return to, yet the quiet selection must end on entry 0 after two
        // selections: quiet mode skips the return to the previous entry.
        QTest::addRow("quiet selection of entry 0 after a card")
            << 1 << quiet << 0 << QString() << 2 << 0;
        QTest::addRow("entry 0 selected by the user") << 0 << normal << 0 << QString() << 3 << 1;
        QTest::addRow("empty check entry") << 0 << normal << 4 << QString() << 3 << 1;
        QTest::addRow("search without result") << 0 << normal << 6 << u"zzz"_s << 3 << 1;
    }

    void emptyFirstGroupSelectsEntryZeroOnceMoreAtMost() {
        QFETCH(int, from);
        QFETCH(ListMode, listMode);
        QFETCH(int, entry);
        QFETCH(QString, typed);
        QFETCH(int, selections);
        QFETCH(int, messages);
        ListSession session(testDataPath(u"empty-first-group.txt"_s));
        frmCard &window = session.window;
        // Loading leaves entry 0 selected, so only a row that starts elsewhere has to move first.
        if (from != 0) {
            control<Selector>(window, "Combo1")->selectIndex(from);
            QCOMPARE(session.display(), u"\ncomer\n"_s);
        }
        // Set after the starting entry is reached, so the mode applies to the tested selection
        // only. The same mode must still be there at the end.
        window.session().state().listMode = listMode;
        if (!typed.isEmpty())
            session.dialogs.expectInput(typed);
        for (int i = 0; i < messages; ++i)
            session.dialogs.expectMessage();
        // Created after the preparation, so the count starts with the selection under test and
        // includes those the window makes by itself.
        QSignalSpy clicks(control<Selector>(window, "Combo1"), &Selector::clicked);

        control<Selector>(window, "Combo1")->selectIndex(entry);

        QCOMPARE(clicks.count(), selections);
        QCOMPARE(session.dialogsAfterLoad().filter(u"message|"_s).size(), messages);
        // Together with the next check this makes the number of dialogs exact: no queued reply is
        // left over, and no dialog appeared without one.
        QVERIFY(session.dialogs.allAnswered());
        QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
        QCOMPARE(control<Selector>(window, "Combo1")->index(), 0);
        QCOMPARE(window.session().state().previousGroupIndex, 0);
        QCOMPARE(window.session().state().listMode, listMode);
        QCOMPARE(control<CardGrid>(window, "fg")->rowCount(), 0);
        QCOMPARE(session.display(), QString());
        QCOMPARE(window.windowTitle(), u"(0/0) [空] [未設定のみ] empty-first-group\u3000ミポラ"_s);
    }
};

MIPORA_TEST_MAIN(EmptyListsAndSortTest)
#include "test_empty_lists_and_sort.moc"
