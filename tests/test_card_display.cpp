/*
 * Checks the text that the window shows for a card, and the caption that goes with it, by driving
 * a real window over small card files. The tests rest on one rule: a cell first shows its prompt,
 * and showing the same cell again toggles between the whole card and the prompt. The data
 * functions list clicks or file lines with the exact text expected, line breaks and spaces
 * included. The last tests follow the caption to the window system and check how very long fields
 * are cut.
 */
#include "support/list_and_display_fixtures.h"
#include "support/window_controls.h"

#include "window/card_text.h"

#include <QWindow>

// The display of a card, prompt and whole card, and the caption.
class CardDisplayTest : public ListAndDisplayTest {
    Q_OBJECT

private slots:
    // Qt Test runs this before each test and each data row, so nothing that one window stored
    // reaches the next.
    void init() { clearSettingsStore(); }
    void clicksToggleTheDisplay_data() {
        QTest::addColumn<QList<QPoint>>("cells"); // x the column, y the row
        QTest::addColumn<QStringList>("texts");

        // A side is a line break and its two fields on a line each; a blank line parts it from the
        // other side and from the notes.
        const QString prompt = u"\ncomer\nこめる"_s;
        const QString full = u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s;
        QTest::addRow("same cell again and again")
            << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}} << QStringList{full, prompt, full};
        // From the answer column the sides change places: 食べる comes first and comer after it,
        // while the notes stay last.
        QTest::addRow("other column of the same row")
            << QList<QPoint>{{1, 0}, {1, 0}}
            << QStringList{u"\n食べる\ntaberu"_s, u"\n食べる\ntaberu\n\ncomer\nこめる\n\nn1\nn2"_s};
        QTest::addRow("other column after the full card")
            << QList<QPoint>{{0, 0}, {1, 0}} << QStringList{full, u"\n食べる\ntaberu"_s};
        // The second card has an empty second field and no notes. Its prompt therefore ends in a
        // line break, and three breaks stand between beber and 飲む: one before the empty field and
        // two for the blank line.
        QTest::addRow("another row after the full card")
            << QList<QPoint>{{0, 0}, {0, 1}, {0, 1}}
            << QStringList{full, u"\nbeber\n"_s, u"\nbeber\n\n\n飲む\nnomu"_s};
        QTest::addRow("another row after a prompt")
            << QList<QPoint>{{1, 1}, {0, 0}} << QStringList{u"\n飲む\nnomu"_s, prompt};
    }

    void clicksToggleTheDisplay() {
        QFETCH(QList<QPoint>, cells);
        QFETCH(QStringList, texts);
        ListSession session(file(u"verbs.txt"_s, verbsFile()));
        QVERIFY(showActive(session.window));
        // The start already shows the prompt of the first cell, which is why the first click on
        // that cell gives the full card and not the prompt.
        QCOMPARE(session.display(), u"\ncomer\nこめる"_s);

        for (qsizetype i = 0; i < cells.size(); ++i) {
            // The points hold x, y but clickCell takes the row first: {0, 1} clicks row 1, column
            // 0.
            session.clickCell(cells[i].y(), cells[i].x());
            QCOMPARE(control<CardGrid>(session.window, "fg")->currentRow(), cells[i].y());
            QCOMPARE(control<CardGrid>(session.window, "fg")->currentColumn(), cells[i].x());
            QCOMPARE(session.display(), texts[i]);
        }
    }

    void caption_data() {
        QTest::addColumn<QList<QPoint>>("cells"); // clicked, x the column, y the row
        QTest::addColumn<int>("answerMark");      // of the first card
        QTest::addColumn<int>("stepFilter");
        QTest::addColumn<QString>("caption");

        // The filter, then the card file's name without its suffix, then an ideographic space
        // before ミポラ.
        const QString tail = u" [未設定のみ] verbs\u3000ミポラ"_s;
        QTest::addRow("prompt after the start")
            << QList<QPoint>{} << 0 << 0 << u"comer こめる  (1/2) [動詞] [未設定]"_s + tail;
        QTest::addRow("full card") << QList<QPoint>{{0, 0}} << 0 << 0
                                   << u"comer こめる 食べる taberu  (1/2) [動詞] [未設定]"_s + tail;
        // Fields are joined by one space even when empty, and two more come before the count, so
        // beber is followed by three spaces. In the full card below, the empty field leaves two
        // spaces between beber and 飲む.
        QTest::addRow("prompt with an empty second field")
            << QList<QPoint>{{0, 1}} << 0 << 0 << u"beber   (2/2) [動詞] [未設定]"_s + tail;
        QTest::addRow("full card with an empty second field")
            << QList<QPoint>{{0, 1}, {0, 1}} << 0 << 0
            << u"beber  飲む nomu  (2/2) [動詞] [未設定]"_s + tail;
        // The mark in the caption belongs to the side that asks. Here the full card shows the
        // answer as well, yet the unmarked question side gives 未設定; in the next row the answer
        // side asks and its mark 1 reads チェック１.
        QTest::addRow("marked answer side, question side shown")
            << QList<QPoint>{{0, 0}} << 1 << 0
            << u"comer こめる 食べる taberu  (1/2) [動詞] [未設定]"_s + tail;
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
        ListSession session(file(u"verbs.txt"_s, verbsFile()));
        QVERIFY(showActive(session.window));
        // The mark goes straight into the deck, so it has to be there before the filter choice and
        // the clicks that bring the caption up to date.
        session.window.session().deck().cards[0].checkState[answerSide] =
            static_cast<std::int16_t>(answerMark);
        control<Selector>(session.window, "Combo2")->selectIndex(stepFilter);

        for (const QPoint &cell : cells)
            session.clickCell(cell.y(), cell.x());

        QCOMPARE(session.window.windowTitle(), caption);
    }

    void captionFollowsTheCursorWhileTheDisplayStays() {
        ListSession session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        control<CardGrid>(window, "fg")->setCurrentCell(1, 0);

        // Choosing a filter rebuilds the caption from the cursor, now on row 1, but does not show
        // the card anew: the caption names beber while the display keeps comer.
        control<Selector>(window, "Combo2")->selectIndex(3);

        QCOMPARE(window.windowTitle(), u"beber   (2/2) [動詞] [未設定] [全て] verbs\u3000ミポラ"_s);
        QCOMPARE(session.display(), u"\ncomer\nこめる"_s);
    }

    void hiddenColumnIsBroughtBackToTheAnswerColumn() {
        ListSession session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        // Column 2 is no side of a card that can be asked. ShowCard moves the cursor to column 1,
        // records that column and asks the answer side.
        control<CardGrid>(window, "fg")->setCurrentCell(0, 2);

        window.ShowCard();

        QCOMPARE(control<CardGrid>(window, "fg")->currentColumn(), 1);
        QCOMPARE(window.session().state().savedColumn, 1);
        QCOMPARE(session.display(), u"\n食べる\ntaberu"_s);
        QVERIFY(window.windowTitle().startsWith(u"食べる taberu  (1/2)"_s));
    }

    void displayRecordsTheCellOnlyAfterTheStart() {
        ListSession session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        // Until startupDone is set, ShowCard displays a card without recording its cell, so the
        // saved cell stays at row 0, column 0 although the cursor is on row 1, column 1.
        window.session().state().startupDone = false;
        session.standOn(1, 1);
        QCOMPARE(session.display(), u"\n飲む\nnomu"_s);
        QCOMPARE(window.session().state().savedRow[0], 0);
        QCOMPARE(window.session().state().savedColumn, 0);
        // Not on the recorded cell: the prompt again, not the full card.
        window.ShowCard();
        QCOMPARE(session.display(), u"\n飲む\nnomu"_s);

        // The first call still finds the old recorded cell, so it shows the prompt once more and
        // records row 1, column 1. The second finds the cursor on the recorded cell and gives the
        // full card.
        window.session().state().startupDone = true;
        window.ShowCard();
        QCOMPARE(window.session().state().savedRow[0], 1);
        QCOMPARE(window.session().state().savedColumn, 1);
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
        ListSession session(file(u"verbs.txt"_s, verbsFile()));
        frmCard &window = session.window;
        // The window has to be active, since focusWidget gives null while no widget of the
        // application has the focus.
        QVERIFY(showActive(window));
        QCOMPARE(control<QPushButton>(window, "disp")->text(), u"表示のみ"_s);
        const auto press = [&] {
            // The focus is moved off the list first; otherwise the checks below would pass even if
            // the action did not give the focus back to the list.
            control<Selector>(window, "Combo1")->setFocus();
            if (menu)
                triggerAction(session.window, u"mnuNowDisp"_s);
            else
                QTest::mouseClick(control<QPushButton>(window, "disp"), Qt::LeftButton);
        };

        press();
        QCOMPARE(session.display(), u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s);
        // The cast gives both sides of QCOMPARE the same pointer type, which it needs to compile.
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(control<CardGrid>(window, "fg")));
        press();
        QCOMPARE(session.display(), u"\ncomer\nこめる"_s);
        QCOMPARE(QApplication::focusWidget(),
                 static_cast<QWidget *>(control<CardGrid>(window, "fg")));
    }

    void exactDisplayText_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("full");

        QTest::addRow("no note") << u"comer,こめる,食べる,taberu"_s << u"\ncomer\nこめる"_s
                                 << u"\ncomer\nこめる\n\n食べる\ntaberu"_s;
        // The closing comma makes a note that is empty but present, so the blank line before the
        // notes is still written: the text ends in two line breaks where the row above ends at
        // taberu.
        QTest::addRow("one empty note") << u"comer,こめる,食べる,taberu,"_s << u"\ncomer\nこめる"_s
                                        << u"\ncomer\nこめる\n\n食べる\ntaberu\n\n"_s;
        QTest::addRow("two notes") << u"comer,こめる,食べる,taberu,n1,n2"_s << u"\ncomer\nこめる"_s
                                   << u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s;
        // Fields missing from the line count as empty. After comer come four line breaks: one
        // before the second field, two for the blank line and one between the two empty answer
        // fields.
        QTest::addRow("empty fields") << u"comer"_s << u"\ncomer\n"_s << u"\ncomer\n\n\n\n"_s;
    }

    void exactDisplayText() {
        QFETCH(QString, line);
        QFETCH(QString, prompt);
        QFETCH(QString, full);
        ListSession session(file(u"one.txt"_s, cp932Lines({line})));
        QCOMPARE(session.display(), prompt);
        // DisplayOnly toggles as a click on the same cell does: the first call completes the card
        // and the second returns to the prompt.
        session.window.DisplayOnly();
        QCOMPARE(session.display(), full);
        session.window.DisplayOnly();
        QCOMPARE(session.display(), prompt);
    }

    // What the window system gets as the title reads as the caption does: the toolkit takes
    // a single "[*]" for the place of its modified mark, and a NUL would end the title.
    void titleReadsAsTheCaption_data() {
        QTest::addColumn<QString>("group");
        QTest::addColumn<QByteArray>("card"); // code page 932
        QTest::addColumn<QString>("title");
        const auto tail = [](const QString &group) {
            return u"  (1/1) ["_s + group + u"] [未設定] [未設定のみ] one\u3000ミポラ"_s;
        };
        QTest::addRow("a placeholder in a field")
            << u"記号"_s << QByteArray("[*],x") << u"[*] x"_s + tail(u"記号"_s);
        // Qt reads two placeholders in a row as one literal "[*]", so an unprepared title would
        // lose one of them here.
        QTest::addRow("placeholders side by side")
            << u"記号"_s << QByteArray("[*][*],[*]") << u"[*][*] [*]"_s + tail(u"記号"_s);
        // The field itself holds no placeholder; it appears only once the caption puts its
        // brackets around the group name. Treating the fields one by one would miss it.
        QTest::addRow("a placeholder made by the caption's brackets")
            << u"*"_s << QByteArray("x,y") << u"x y"_s + tail(u"*"_s);
        QTest::addRow("a placeholder in the group name")
            << u"[*]組"_s << QByteArray("x,y") << u"x y"_s + tail(u"[*]組"_s);
        // The length 5 is needed: without it the byte array would end at the NUL and hold only the
        // a. In the title the NUL becomes a space, as the tab does in the next row.
        QTest::addRow("a NUL in a field")
            << u"記号"_s << QByteArray("a\0b,c", 5) << u"a b c"_s + tail(u"記号"_s);
        QTest::addRow("a tab in a field")
            << u"記号"_s << QByteArray("a\tb,c") << u"a b c"_s + tail(u"記号"_s);
    }
    void titleReadsAsTheCaption() {
        QFETCH(QString, group);
        QFETCH(QByteArray, card);
        QFETCH(QString, title);
        // The empty last line closes the group line with CR LF, and the card's raw bytes follow
        // it, so a NUL reaches the file unchanged.
        ListSession session(
            file(u"one.txt"_s, cp932Lines({u"<グループ>,"_s + group, QString()}) + card));
        QVERIFY(showActive(session.window));
        // The title is read from the native window, after Qt has dealt with the placeholders;
        // windowTitle would return the string as it was set. The handle exists only once the
        // window has been created for showing.
        QCOMPARE(session.window.windowHandle()->title(), title);
    }

    // A field of 7,000,000 characters: the window system, a list cell and the display each
    // get what they can take at once; the card itself stays whole.
    void aGiantFieldIsCappedWhereItIsShown() {
        const QString giant(7'000'000, u'あ');
        ListSession session(file(
            u"giant.txt"_s, cp932Lines({u"<グループ>,大"_s, giant + u",b,"_s + giant + u",d"_s})));
        frmCard &window = session.window;
        QVERIFY(showActive(window));
        const QString title = window.windowHandle()->title();
        // The first field alone is longer than the limit, so the title is cut inside it and the
        // count, group and filter do not appear.
        QCOMPARE(title, QString(longestWindowTitle, u'あ') + u'…');

        // Asking the model for the display role gives the shortened text that the view paints,
        // while cellText below must still return the whole field.
        const QModelIndex cell = control<CardGrid>(window, "fg")->QTableView::model()->index(0, 0);
        const QString shownInCell = cell.data(Qt::DisplayRole).toString();
        QVERIFY2(shownInCell.size() < 2000 && shownInCell.endsWith(u'…'),
                 qPrintable(QString::number(shownInCell.size())));
        QCOMPARE(control<CardGrid>(window, "fg")->cellText(0, 0), giant);

        // The limit holds for each field by itself: both giant fields are cut, and the short b and
        // d after them are still shown.
        const QString shownField = QString(longestShownField, u'あ') + u'…';
        QCOMPARE(session.display(), u"\n"_s + shownField + u"\nb"_s);
        window.DisplayOnly();
        QCOMPARE(session.display(), u"\n"_s + shownField + u"\nb\n\n"_s + shownField + u"\nd"_s);
        QCOMPARE(window.session().deck().cards[0].answer1(), giant);
    }
};

MIPORA_TEST_MAIN(CardDisplayTest)
#include "test_card_display.moc"
