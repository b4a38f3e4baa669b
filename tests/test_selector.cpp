/*
 * Drives a Selector by code, by key presses and through its popup list, and checks that clicked
 * runs inside the call that makes the choice, with the new index already in place. Tests of
 * entries and calls use a bare Selector; those that send keys or watch focus build a FocusWindow
 * and wait for showActive first. The starting index or focus is put in place before a handler or
 * spy is attached, so the set-up leaves no trace in what is recorded. Handlers append to a local
 * list, and comparing that list whole fixes both the number and the order of the clicks.
 */
#include "support/test_environment.h"
#include "support/window_session.h"

#include "window/selector.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

void addEntries(Selector &selector, const QStringList &entries) {
    for (const QString &entry : entries)
        selector.addEntry(entry);
}

// The position here equals the entry's index in the selector, which lets a test compare text()
// with filterEntries[selected].
const QStringList filterEntries{QStringLiteral("未設定のみ"), QStringLiteral("チェック１のみ"),
                                QStringLiteral("チェック２のみ"), QStringLiteral("全て")};

// A window with the selector and one other control to take the focus from it.
struct FocusWindow {
    // Must stay the first member: the two initialisers below take its address as parent. As their
    // parent it also deletes both controls, so the pointers need no clean-up.
    QWidget window;
    Selector *selector = new Selector(&window);
    QLineEdit *other = new QLineEdit(&window);

    FocusWindow() {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(selector);
        layout->addWidget(other);
        addEntries(*selector, filterEntries);
    }
};

} // namespace

class SelectorTest : public QObject {
    Q_OBJECT

private slots:
    // A group name of any length is shown cut short and read whole: the box and its list draw
    // a few hundred characters, the window's rules see the name as the file has it.
    void aLongEntryIsShownShortAndReadWhole() {
        // The lone x at the far end, 200001 characters in, makes the comparison with text() notice
        // a lost tail.
        const QString giant = QString(200000, u'あ') + u'x';
        Selector selector;
        addEntries(selector, {QStringLiteral("動詞"), giant});
        selector.selectText(giant);
        QCOMPARE(selector.index(), 1);
        QCOMPARE(selector.text(), giant);
        QVERIFY(selector.itemText(1).size() < 1000);
        QVERIFY(selector.itemText(1).endsWith(u'…'));
        // chopped(1) takes off the ellipsis; what remains has to be an unchanged beginning of the
        // name.
        QVERIFY(giant.startsWith(selector.itemText(1).chopped(1)));
        selector.selectText(QStringLiteral("動詞"));
        QCOMPARE(selector.itemText(0), QStringLiteral("動詞"));
        QCOMPARE(selector.text(), QStringLiteral("動詞"));
    }

    void selectIndexRunsTheClickAtOnce_data() {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("selected");
        QTest::addRow("none selected") << -1 << 2;
        QTest::addRow("another entry") << 0 << 2;
        // Here and in the next row the index does not change, yet one click is expected, so the
        // click must not depend on a change of index.
        QTest::addRow("the entry already selected") << 2 << 2;
        QTest::addRow("entry 0 again") << 0 << 0;
    }

    void selectIndexRunsTheClickAtOnce() {
        QFETCH(int, before);
        QFETCH(int, selected);
        Selector selector;
        addEntries(selector, filterEntries);
        // Done before connecting, so nothing this call may emit gets into events.
        selector.setCurrentIndex(before);
        QStringList events;
        connect(&selector, &Selector::clicked, &selector,
                [&] { events << QStringLiteral("clicked %1").arg(selector.index()); });

        selector.selectIndex(selected);
        // Marks the moment the call came back. A handler run later from the event loop would leave
        // "returned" without a "clicked 2" before it.
        events << QStringLiteral("returned");

        QCOMPARE(events, QStringList({QStringLiteral("clicked %1").arg(selected),
                                      QStringLiteral("returned")}));
        QCOMPARE(selector.text(), filterEntries[selected]);
    }

    // A click action may itself select another entry, as a list build does after an empty
    // result; the inner click runs inside the outer one.
    void aSelectionInsideTheClickNests() {
        Selector selector;
        addEntries(selector, filterEntries);
        QStringList events;
        connect(&selector, &Selector::clicked, &selector, [&] {
            const int index = selector.index();
            events << QStringLiteral("in %1").arg(index);
            // The condition also ends the nesting: the inner click sees index 1 and selects
            // nothing more.
            if (index == 3)
                selector.selectIndex(1);
            // Uses the index read on entry. By now the outer handler would read 1 from the
            // selector and log "out 1" twice.
            events << QStringLiteral("out %1").arg(index);
        });

        selector.selectIndex(3);

        QCOMPARE(events, QStringList({QStringLiteral("in 3"), QStringLiteral("in 1"),
                                      QStringLiteral("out 1"), QStringLiteral("out 3")}));
        QCOMPARE(selector.index(), 1);
    }

    void selectTextFindsTheExactEntry_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");
        QTest::addRow("first") << QStringLiteral("ab") << 0;
        QTest::addRow("upper case") << QStringLiteral("AB") << 1;
        // Entries 0, 1 and 2 differ only in case or character width, so a comparison that folds
        // either would stop at entry 0.
        QTest::addRow("full width") << QStringLiteral("ａｂ") << 2;
        QTest::addRow("Japanese") << QStringLiteral("チェック１のみ") << 3;
        // This text also begins entry 3, which comes earlier in the list; a search by prefix would
        // give 3 instead of 4.
        QTest::addRow("prefix of no entry") << QStringLiteral("チェック") << 4;
    }

    void selectTextFindsTheExactEntry() {
        QFETCH(QString, text);
        QFETCH(int, index);
        Selector selector;
        addEntries(selector, {QStringLiteral("ab"), QStringLiteral("AB"), QStringLiteral("ａｂ"),
                              QStringLiteral("チェック１のみ"), QStringLiteral("チェック")});
        QList<int> clicked;
        connect(&selector, &Selector::clicked, &selector, [&] { clicked << selector.index(); });

        selector.selectText(text);

        QCOMPARE(clicked, QList<int>{index});
        QCOMPARE(selector.text(), text);
    }

    void aChoiceByKeyboardRunsTheClick() {
        FocusWindow w;
        QVERIFY(showActive(w.window));
        w.selector->setFocus();
        QTRY_VERIFY(w.selector->hasFocus());
        // Starting at 1 leaves room in both directions: Down gives 2, then Up gives 1 again.
        w.selector->setCurrentIndex(1);
        QList<int> clicked;
        connect(w.selector, &Selector::clicked, w.selector,
                [&] { clicked << w.selector->index(); });

        QTest::keyClick(w.selector, Qt::Key_Down);
        QCOMPARE(clicked, QList<int>{2});
        QTest::keyClick(w.selector, Qt::Key_Up);
        QCOMPARE(clicked, (QList<int>{2, 1}));
    }

    void aChoiceInTheListRunsTheClick_data() {
        QTest::addColumn<int>("moves");
        QTest::addColumn<int>("chosen");
        // Two moves down from entry 1 reach entry 3; the next row presses Return without moving
        // and still expects a click on entry 1.
        QTest::addRow("another entry") << 2 << 3;
        QTest::addRow("the entry already selected") << 0 << 1;
    }

    void aChoiceInTheListRunsTheClick() {
        QFETCH(int, moves);
        QFETCH(int, chosen);
        FocusWindow w;
        QVERIFY(showActive(w.window));
        w.selector->setCurrentIndex(1);
        QList<int> clicked;
        connect(w.selector, &Selector::clicked, w.selector,
                [&] { clicked << w.selector->index(); });

        w.selector->showPopup();
        QAbstractItemView *list = w.selector->view();
        QTRY_VERIFY(list->isVisible());
        // The moves go to the list, not to the selector, and must not click: after two moves and
        // Return the record holds just {3}.
        for (int i = 0; i < moves; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);

        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(clicked, QList<int>{chosen});
    }

    void focusChangesAreReported() {
        FocusWindow w;
        QVERIFY(showActive(w.window));
        w.other->setFocus();
        QTRY_VERIFY(w.other->hasFocus());
        // The spies start after the focus has settled on the other control, so the set-up is not
        // counted.
        QSignalSpy gained(w.selector, &Selector::focusGained);
        QSignalSpy lost(w.selector, &Selector::focusLost);

        w.selector->setFocus();
        QTRY_COMPARE(gained.count(), 1);
        QCOMPARE(lost.count(), 0);

        w.other->setFocus();
        QTRY_COMPARE(lost.count(), 1);
        QCOMPARE(gained.count(), 1);
    }

    // The selector's own list is part of it: opening and closing it moves no focus away.
    void openingTheListIsNoFocusChange() {
        FocusWindow w;
        QVERIFY(showActive(w.window));
        w.selector->setFocus();
        QTRY_VERIFY(w.selector->hasFocus());
        QSignalSpy gained(w.selector, &Selector::focusGained);
        QSignalSpy lost(w.selector, &Selector::focusLost);

        w.selector->showPopup();
        QAbstractItemView *list = w.selector->view();
        QTRY_VERIFY(list->isVisible());
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        // Waits for the focus to be back before counting, so that a signal sent while the list
        // closes is still caught.
        QTRY_VERIFY(w.selector->hasFocus());
        QCOMPARE(lost.count(), 0);
        QCOMPARE(gained.count(), 0);
    }
};

MIPORA_TEST_MAIN(SelectorTest)
#include "test_selector.moc"
