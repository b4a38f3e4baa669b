#include "support/modal_dialogs.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Group "verbos" (entry 0) holds records 0 to 2, group "nombres" (entry 1) record 3; no card
// carries a mark, so "チェック１のみ" (entry 3) lists none.
constexpr int unsetOnlyEntry = 2;
constexpr int searchEntry = 6;

// A main window whose dialogs are real modal windows.
struct ModalSession {
    explicit ModalSession(const QString &cardFile)
        : dialogs(cardFile), loaded(frmCard::Load(dialogs, store)), window(*loaded) {}

    ModalDialogs dialogs;
    SettingsStore store;
    std::unique_ptr<frmCard> loaded; // the window, as the start-up built it
    frmCard &window;
};

// Puts the keyboard focus where the row asks: on a control, or on none of them.
bool focusOn(frmCard &window, const QString &control) {
    if (control.isEmpty()) {
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        return !QApplication::focusWidget();
    }
    auto *widget = window.findChild<QWidget *>(control);
    widget->setFocus(Qt::OtherFocusReason);
    return QApplication::focusWidget() == widget;
}

// A key as the window system gives it: to the window, which hands it to its focused control.
void pressInWindow(QWidget &window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
    QCoreApplication::processEvents();
}

// Opens a selector's drop-down list as a click on it does; returns the list's window.
QWidget *openList(Selector &combo) {
    combo.setFocus(Qt::OtherFocusReason);
    combo.showPopup();
    return combo.view()->window();
}

} // namespace

class KeysWithModalWindowsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString cardPath;

private slots:
    void init() {
        clearSettingsStore();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        cardPath = writeFile(*folder, u"deck.txt"_s, cp932Lines(studyDeckLines()));
    }

    void keyThatOpensAWindowRunsOnce_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("startEntry");
        QTest::addColumn<int>("entryAfter");
        QTest::addColumn<QString>("dialog");

        struct Command {
            Qt::Key key;
            const char *what;
            int startEntry;
            int entryAfter;
            QString dialog; // the one window the command opens, as the transcript begins
        };
        const QList<Command> commands{
            {Qt::Key_E, "E: text colour", 0, 0, u"colour|"_s},
            {Qt::Key_R, "R: background colour", 0, 0, u"colour|"_s},
            {Qt::Key_W, "W: display font", 0, 0, u"font|"_s},
            {Qt::Key_Z, "Z: printer", 0, 0, u"printer"_s},
            // From the first entry back round to the search, which asks for its key.
            {Qt::Key_B, "B: search", 0, searchEntry, u"input|検索|"_s},
            // Onto an entry that lists nothing: told once, then back where it was.
            {Qt::Key_G, "G: empty entry", unsetOnlyEntry, unsetOnlyEntry,
             u"message|検索結果|検索結果が０件です。"_s},
        };
        const QList<std::pair<QString, const char *>> focuses{
            {u"Combo1"_s, "group selector"}, {u"Combo2"_s, "step filter"}, {u"fg"_s, "list"},
            {u"cmdCheck"_s, "button"},       {u"Text1"_s, "display"},      {QString(), "nothing"}};
        const QList<std::pair<Qt::KeyboardModifiers, const char *>> modifiers{
            {Qt::NoModifier, "alone"},
            {Qt::ShiftModifier, "Shift"},
            {Qt::ControlModifier, "Ctrl"},
            {Qt::AltModifier, "Alt"}};
        for (const Command &command : commands)
            for (const auto &[focus, where] : focuses)
                for (const auto &[held, name] : modifiers)
                    QTest::addRow("%s, %s, focus on %s", command.what, name, where)
                        << command.key << focus << held << command.startEntry << command.entryAfter
                        << command.dialog;
    }

    // The window the command opens takes the focus and closes again, leaving no control
    // focused: the key, handed on from the control that ignored it, must not act again.
    void keyThatOpensAWindowRunsOnce() {
        QFETCH(Qt::Key, key);
        QFETCH(QString, focus);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, startEntry);
        QFETCH(int, entryAfter);
        QFETCH(QString, dialog);
        ModalSession session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        control<Selector>(w, "Combo1")->selectIndex(startEntry);
        const QString caption = w.windowTitle();
        QVERIFY(focusOn(w, focus));
        const qsizetype before = session.dialogs.transcript().size();

        pressInWindow(w, key, modifiers);

        const QStringList opened = session.dialogs.transcript().mid(before);
        QCOMPARE(opened.size(), 1);
        QVERIFY2(opened.first().startsWith(dialog), qPrintable(opened.first()));
        QVERIFY(session.dialogs.everyWindowTookTheFocus());
        QCOMPARE(control<Selector>(w, "Combo1")->index(), entryAfter);
        if (entryAfter == startEntry)
            QCOMPARE(w.windowTitle(), caption);
        else
            QVERIFY2(w.windowTitle().contains(u"(1/5) [検索]"_s), qPrintable(w.windowTitle()));
    }

    // After a window closed and left no control focused, the next key still acts, once.
    void nextKeyAfterAWindowClosedActsOnce() {
        ModalSession session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        QVERIFY(focusOn(w, u"Combo2"_s));
        pressInWindow(w, Qt::Key_E, Qt::NoModifier);
        QCOMPARE(session.dialogs.transcript().size(), 2);
        pressInWindow(w, Qt::Key_T, Qt::NoModifier);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 1);
        pressInWindow(w, Qt::Key_E, Qt::NoModifier);
        QCOMPARE(session.dialogs.transcript().size(), 3);
        QVERIFY(session.dialogs.everyWindowTookTheFocus());
    }

    void keysWorkInAnOpenDropDownList_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("groupEntry");
        QTest::addColumn<int>("stepFilter");
        QTest::addColumn<QStringList>("dialogs");
        QTest::addRow("T in the group selector's list")
            << u"Combo1"_s << Qt::Key_T << 0 << 1 << QStringList();
        QTest::addRow("G in the group selector's list")
            << u"Combo1"_s << Qt::Key_G << 1 << 0 << QStringList();
        QTest::addRow("G in the step filter's list")
            << u"Combo2"_s << Qt::Key_G << 1 << 0 << QStringList();
        QTest::addRow("E in the step filter's list")
            << u"Combo2"_s << Qt::Key_E << 0 << 0 << QStringList{u"colour"_s};
    }

    // The drop-down list is a window of its own: the key closes it and runs its command once.
    void keysWorkInAnOpenDropDownList() {
        QFETCH(QString, selector);
        QFETCH(Qt::Key, key);
        QFETCH(int, groupEntry);
        QFETCH(int, stepFilter);
        QFETCH(QStringList, dialogs);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        Selector *combo = w.findChild<Selector *>(selector);
        QWidget *popup = openList(*combo);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        QCOMPARE(QApplication::activePopupWidget(), popup);
        if (!dialogs.isEmpty())
            session.dialogs.expectColour(std::nullopt);
        const qsizetype before = session.dialogs.transcript().size();

        QTest::keyClick(popup->windowHandle(), key);
        QCoreApplication::processEvents();

        QVERIFY(!combo->view()->isVisible());
        QCOMPARE(control<Selector>(w, "Combo1")->index(), groupEntry);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), stepFilter);
        QStringList kinds;
        for (const QString &line : session.dialogs.transcript().mid(before))
            kinds << line.section(u'|', 0, 0);
        QCOMPARE(kinds, dialogs);
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    // Every other key is the open list's, as in any drop-down: the arrows move in it and
    // Return chooses, Escape closes it and chooses nothing; no window command runs.
    void otherKeysGoToTheOpenDropDownList_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QList<Qt::Key>>("keys");
        QTest::addColumn<int>("groupEntry");
        QTest::addColumn<int>("stepFilter");
        QTest::addRow("Down, Return in the group selector's list")
            << u"Combo1"_s << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Return} << 1 << 0;
        QTest::addRow("Down, Down, Up, Return in the group selector's list")
            << u"Combo1"_s << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}
            << 1 << 0;
        QTest::addRow("Down, Down, Return in the step filter's list")
            << u"Combo2"_s << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Return} << 0 << 2;
        QTest::addRow("End, Return in the step filter's list")
            << u"Combo2"_s << QList<Qt::Key>{Qt::Key_End, Qt::Key_Return} << 0 << 3;
        QTest::addRow("End, Home, Enter in the step filter's list")
            << u"Combo2"_s << QList<Qt::Key>{Qt::Key_End, Qt::Key_Home, Qt::Key_Enter} << 0 << 0;
        QTest::addRow("Page Down, Return in the step filter's list")
            << u"Combo2"_s << QList<Qt::Key>{Qt::Key_PageDown, Qt::Key_Return} << 0 << 3;
        QTest::addRow("Down, Escape in the group selector's list")
            << u"Combo1"_s << QList<Qt::Key>{Qt::Key_Down, Qt::Key_Escape} << 0 << 0;
    }
    void otherKeysGoToTheOpenDropDownList() {
        QFETCH(QString, selector);
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(int, groupEntry);
        QFETCH(int, stepFilter);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        Selector *combo = w.findChild<Selector *>(selector);
        QWidget *popup = openList(*combo);
        QVERIFY(QTest::qWaitForWindowExposed(popup));
        const QString caption = w.windowTitle();
        const qsizetype dialogsBefore = session.dialogs.transcript().size();

        for (Qt::Key key : keys.mid(0, keys.size() - 1)) {
            QTest::keyClick(popup->windowHandle(), key);
            QCoreApplication::processEvents();
            QVERIFY(combo->view()->isVisible());
        }
        QCOMPARE(w.windowTitle(), caption);
        QTest::keyClick(popup->windowHandle(), keys.last());
        QCoreApplication::processEvents();

        QTRY_VERIFY(!combo->view()->isVisible());
        QCOMPARE(control<Selector>(w, "Combo1")->index(), groupEntry);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), stepFilter);
        QCOMPARE(session.dialogs.transcript().size(), dialogsBefore);
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }
};

MIPORA_TEST_MAIN(KeysWithModalWindowsTest)
#include "test_keys_with_modal_windows.moc"
