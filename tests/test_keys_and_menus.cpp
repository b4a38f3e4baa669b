/*
 * Drives a frmCard window by key presses and menu actions and checks what changed. init writes a
 * fresh deck file before a test row runs, and the test then opens a Session on it, puts the focus
 * on a control, sends keys and reads the result back from the controls, the window state, the disk
 * and the transcript of scripted dialogs. The broad key test compares a whole Observed snapshot,
 * so an effect on a field the key should leave alone fails as well. Commands that end the process
 * run in a child, which is judged by how it ended and by whether the view settings file exists.
 */
#include "support/child_process.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "settings/view_settings_format.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Group "verbos" (entry 0) holds records 0 to 3, group "nombres" (entry 1) record 4.

QString promptOf(const QString &first, const QString &second) {
    // Mirrors the text box exactly, leading line break included: promptOf("gato", "ガト") is
    // "\ngato\nガト". A revealed card is this text followed by a blank line and the two lines of the
    // other side, which the tests append as "\n\n…\n…".
    return u"\n"_s + first + u'\n' + second;
}

// For a forked child: painting there would wait for the parent's drawing threads, which the
// child does not have.
bool showActiveWithoutPainting(QWidget &window) {
    // Updates have to be off before the window is shown, since showing it is what would start the
    // first painting.
    window.setUpdatesEnabled(false);
    return showActive(window);
}

// Looks the control up by object name and as a plain QWidget, so one table of names can cover
// lists, selectors, buttons and text boxes. An unknown name gives null, and the callers use the
// result without a test, so names in the data tables must match the window's.
QWidget *controlNamed(frmCard &window, const QString &name) {
    return window.findChild<QWidget *>(name);
}

// Gives the focus to a control of the shown window and presses the key where the user
// would: on the control that has the focus.
bool pressOn(QWidget *control, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    // The result tells only whether the control got the focus, not whether the key had an effect.
    // Without that test a key sent to an unfocused control could pass or fail for the wrong
    // reason, so callers wrap the call in QVERIFY.
    control->setFocus(Qt::OtherFocusReason);
    if (QApplication::focusWidget() != control)
        return false;
    QTest::keyClick(control, key, modifiers);
    // Delivers what the key press left in the event queue, so that the caller can compare the
    // state straight after the return.
    QCoreApplication::processEvents();
    return true;
}

// What a key left behind that the test can compare: everything a window key may change.
struct Observed {
    // observe fills this struct by position, so a new field must go in at the same place in both.
    // It also needs its own comparison in the tests, as the struct is not compared as a whole.
    int row;
    int column;
    QString display;
    int groupEntry;
    int stepFilter;
    int markOfRecord0;
    bool minimised;
    bool viewFileWritten;
    QStringList newDialogs;
};

// Takes a snapshot without changing the window. dialogsBefore is a length of the transcript taken
// earlier: lines from that index on count as new, so passing the present length gives an empty
// newDialogs.
Observed observe(Session &session, const QString &viewPath, qsizetype dialogsBefore) {
    frmCard &w = session.window;
    // The values follow the field order of Observed. Neighbouring fields share the type int, so
    // two swapped lines would still compile and compare the wrong things.
    return {control<CardGrid>(w, "fg")->currentRow(),
            control<CardGrid>(w, "fg")->currentColumn(),
            control<QTextEdit>(w, "Text1")->toPlainText(),
            control<Selector>(w, "Combo1")->index(),
            control<Selector>(w, "Combo2")->index(),
            w.session().deck().cards[0].checkState[0],
            w.isMinimized(),
            QFile::exists(viewPath),
            session.dialogs.transcript().mid(dialogsBefore)};
}

// Used by the window key test to show that a letter runs the same command with or without a held
// modifier. The second member only serves to name the row.
const std::array<std::pair<Qt::KeyboardModifiers, const char *>, 4> modifierRows{{
    {Qt::NoModifier, "alone"},
    {Qt::ShiftModifier, "Shift"},
    {Qt::ControlModifier, "Ctrl"},
    {Qt::AltModifier, "Alt"},
}};

// A style that leaves Alt alone, as some do: the window then opens its menus itself.
class NoAltNavigationStyle final : public QProxyStyle {
public:
    // Answers one style hint itself and passes the others to the proxied style, so the window
    // otherwise looks and behaves as under the normal style.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        return hint == SH_MenuBar_AltKeyNavigation
                   ? 0
                   : QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

// Object names of a list, a selector, a button and a text box. These kinds of control treat key
// presses differently, so a key that works in one may be swallowed or handed on by another.
const std::array<const char16_t *, 4> focusRows{u"fg", u"Combo2", u"cmdCheck", u"Text1"};

} // namespace

// Qt Test calls init before each data row, so a row starts from new files and builds its own
// Session. Rows therefore do not depend on their order.
class KeysAndMenusTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Lies inside folder, which deletes its contents when it is replaced or destroyed.
    QString cardPath;
    // init computes this path but creates no file there, so the existence of the file later means
    // that the window saved its view settings.
    QString viewPath;

private slots:
    // A failed check in here makes Qt Test skip the test function for that row, so the tests can
    // rely on both paths being set.
    void init() {
        clearSettingsStore();
        // A fresh folder each time: no view settings file from an earlier test.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        // The deck is written before a Session is made, because the Session takes its cards from
        // this path. The view settings path is derived from the card path and so has to follow it.
        cardPath = writeFile(*folder, u"deck.txt"_s, cp932Lines(studyDeckLines()));
        viewPath = viewSettingsPath(cardPath);
    }

    // --- the window keys ---

    void eachKeyRunsItsCommandOnce_data() {
        QTest::addColumn<QChar>("letter");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        // 14 letters, 4 focus places and 4 modifier states make 224 rows, with tags such as "F
        // Shift in fg".
        for (const QChar letter : u"FVGBDSAREWQXZT"_s)
            for (const char16_t *focus : focusRows)
                for (const auto &[modifiers, name] : modifierRows)
                    QTest::addRow("%c %s in %s", letter.toLatin1(), name,
                                  qPrintable(QString::fromUtf16(focus)))
                        << letter << QString::fromUtf16(focus) << modifiers;
    }

    // A key acts once wherever the focus stands, although a control that ignores the key
    // hands it on to its parents.
    void eachKeyRunsItsCommandOnce() {
        QFETCH(QChar, letter);
        QFETCH(QString, focus);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        // The cast works because Qt's key codes for A to Z equal the codes of the capital letters:
        // 'F' is 0x46, and so is Qt::Key_F. A small letter in the data table would give a
        // different code.
        const auto key = static_cast<Qt::Key>(letter.unicode());

        // X ends the process, which would stop the remaining rows too, so this letter is tried in
        // a child process and judged by its outcome.
        if (letter == u'X') {
            ScriptedDialogs childDialogs;
            const ChildOutcome outcome = runInChild(childDialogs, [&] {
                Session session(cardPath);
                if (!showActiveWithoutPainting(session.window))
                    std::_Exit(3);
                // Codes 3 and 4 tell a window that did not become active from a control that did
                // not take the focus. The window's own exit gives 0, so the comparison below rules
                // out both.
                if (!pressOn(controlNamed(session.window, focus), key, modifiers))
                    std::_Exit(4);
            });
            QVERIFY(outcome.exited);
            QCOMPARE(outcome.exitCode, 0);
            QVERIFY(QFile::exists(viewPath));
            return;
        }

        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Starts as a copy of the state before the key, with no new dialogs. The cases below
        // change only the fields their letter should affect, and whatever they leave alone must
        // come out unchanged.
        Observed expected = observe(session, viewPath, session.dialogs.transcript().size());
        // Some cases also prepare the window or script a dialog reply. That has to happen here,
        // after the snapshot and before the key is pressed.
        switch (letter.unicode()) {
        // The full card has to be open first: with only a prompt showing there would still be an
        // answer to reveal. The column stays as in the snapshot.
        case u'F': // from the full card of row 1 to the prompt of row 2
            showFullCard(w, 1, 0);
            expected.row = 2;
            expected.display = promptOf(u"vivir"_s, u"ビビール"_s);
            break;
        case u'V':
            showFullCard(w, 1, 0);
            expected.row = 0;
            expected.display = promptOf(u"comer"_s, u"コメール"_s);
            break;
        // The snapshot's row stays expected although the group changes: the new list starts on the
        // same row number as the first one did, here on "gato".
        case u'G':
            expected.groupEntry = 1;
            expected.display = promptOf(u"gato"_s, u"ガト"_s);
            break;
        // The snapshot was taken on entry 0, before the selector is moved to 1. Going back must
        // restore the row and the prompt of that first state, not just the entry.
        case u'B': // from "nombres" back to "verbos"
            control<Selector>(w, "Combo1")->selectIndex(1);
            expected.groupEntry = 0;
            break;
        // The answer is appended to the prompt already on display, and the row does not move.
        case u'D':
            expected.display += u"\n\n食べる\nたべる"_s;
            break;
        case u'S':
            expected.viewFileWritten = true;
            break;
        case u'A':
            expected.markOfRecord0 = Check1;
            break;
        // The reply carries no colour, so nothing but the dialog itself may show up in the
        // comparison. The expected text is just the beginning of the transcript line, which goes
        // on with the title and the present colour.
        case u'R':
        case u'E':
            session.dialogs.expectColour(std::nullopt);
            expected.newDialogs = {u"colour|"_s};
            break;
        case u'W':
            session.dialogs.expectFont(std::nullopt);
            expected.newDialogs = {u"font|"_s};
            break;
        case u'Q':
            expected.minimised = true;
            break;
        case u'Z':
            session.dialogs.expectPrinter(std::nullopt);
            expected.newDialogs = {u"printer"_s};
            break;
        // The step filter starts on entry 0, so one step gives 1. A key handled twice, by the
        // control and again by a parent, would give 2.
        case u'T':
            expected.stepFilter = 1;
            break;
        }
        // Measured after the switch, so that transcript lines caused by the preparation of a case
        // are not counted as the key's own.
        const qsizetype dialogsBefore = session.dialogs.transcript().size();

        QVERIFY(pressOn(controlNamed(w, focus), key, modifiers));
        // A window is minimised once the window system reports it so.
        QCoreApplication::processEvents();
        const Observed seen = observe(session, viewPath, dialogsBefore);
        // Comparing field by field makes a failure name the value that differs.
        QCOMPARE(seen.row, expected.row);
        QCOMPARE(seen.column, expected.column);
        QCOMPARE(seen.display, expected.display);
        QCOMPARE(seen.groupEntry, expected.groupEntry);
        QCOMPARE(seen.stepFilter, expected.stepFilter);
        QCOMPARE(seen.markOfRecord0, expected.markOfRecord0);
        QCOMPARE(seen.minimised, expected.minimised);
        QCOMPARE(seen.viewFileWritten, expected.viewFileWritten);
        // The sizes are compared first, since a difference ends the test here and the loop can
        // then use one index for both lists.
        QCOMPARE(seen.newDialogs.size(), expected.newDialogs.size());
        for (qsizetype i = 0; i < seen.newDialogs.size(); ++i)
            QVERIFY2(seen.newDialogs[i].startsWith(expected.newDialogs[i]),
                     qPrintable(seen.newDialogs[i]));
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
        // Holds after Q as well: Qt counts a minimised window as visible, in contrast to a hidden
        // one.
        QVERIFY(w.isVisible());
    }

    // Every repetition of a held key is a full command.
    void heldKeyRepeatsItsCommand() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        control<CardGrid>(w, "fg")->setFocus();
        for (int i = 0; i < 3; ++i) {
            // The last argument marks the event as an auto-repeat: false for the first press, true
            // for the two that follow. No release is sent in between, as with a key held down, and
            // the three events take the step filter from 0 to 3.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_T, Qt::NoModifier, u"t"_s, i > 0);
            QApplication::sendEvent(control<CardGrid>(w, "fg"), &press);
        }
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 3);
    }

    // With no control focused the key goes to the window itself, and still runs once.
    void keyWithNoControlFocusedRunsOnce() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Showing the window may have given the focus to a control, so it is taken away before the
        // key goes to the window.
        if (QWidget *focused = QApplication::focusWidget())
            focused->clearFocus();
        QVERIFY(!QApplication::focusWidget());
        const int before = control<Selector>(w, "Combo2")->index();
        QTest::keyClick(&w, Qt::Key_T);
        // The step filter has four entries and wraps round: 0 goes to 1, and 3 would go back to 0.
        // A key run twice would land two entries on.
        QCOMPARE(control<Selector>(w, "Combo2")->index(), (before + 1) % 4);
    }

    void keysOfOtherWindowsAreNotHandled_data() {
        QTest::addColumn<bool>("ownedByTheMainWindow");
        QTest::addRow("another top-level window") << false;
        QTest::addRow("a dialog of the main window") << true;
    }

    // Types the command letters into a text field of a different window and checks that the main
    // window stays as it was. The field must also receive the full text, which shows that the
    // letters were neither swallowed nor handled on the way.
    void keysOfOtherWindowsAreNotHandled() {
        QFETCH(bool, ownedByTheMainWindow);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        const qsizetype dialogsBefore = session.dialogs.transcript().size();
        const Observed before = observe(session, viewPath, dialogsBefore);
        const QString caption = w.windowTitle();

        // Runs once without a parent and once owned by the main window. The second case matters
        // because a key ignored in an owned window could be taken for one of the main window's.
        // Declared after the session, the dialog is destroyed before the window that may own it.
        QDialog other(ownedByTheMainWindow ? &w : nullptr);
        auto *field = new QLineEdit(&other);
        QVERIFY(showActive(other));
        field->setFocus();
        QCOMPARE(QApplication::focusWidget(), field);
        // X is left out: handled by mistake, it would end this process.
        QTest::keyClicks(field, u"fvgbdsarewqztFVGBDSAREWQZT"_s);
        QCoreApplication::processEvents();
        QCOMPARE(field->text(), u"fvgbdsarewqztFVGBDSAREWQZT"_s);

        const Observed after = observe(session, viewPath, dialogsBefore);
        QCOMPARE(after.row, before.row);
        QCOMPARE(after.display, before.display);
        QCOMPARE(after.groupEntry, before.groupEntry);
        QCOMPARE(after.stepFilter, before.stepFilter);
        QCOMPARE(after.markOfRecord0, before.markOfRecord0);
        QCOMPARE(after.minimised, false);
        QCOMPARE(after.viewFileWritten, false);
        QCOMPARE(after.newDialogs, QStringList());
        QCOMPARE(w.windowTitle(), caption);
    }

    // Uses a child process because a wrongly handled X would end this one. The callable running to
    // its end, with no view settings file written, shows that the exit command did not run.
    void exitKeyOfAnotherWindowDoesNotEndTheSystem() {
        ScriptedDialogs childDialogs;
        const ChildOutcome outcome = runInChild(childDialogs, [this] {
            Session session(cardPath);
            QWidget other;
            other.setFocusPolicy(Qt::StrongFocus);
            // The other window is shown second so that it becomes the active one, which it must be
            // to hold the focus when the key arrives.
            if (!showActiveWithoutPainting(session.window) || !showActiveWithoutPainting(other))
                std::_Exit(3);
            other.setFocus();
            QTest::keyClick(&other, Qt::Key_X);
        });
        QVERIFY(outcome.returned);
        QVERIFY(!QFile::exists(viewPath));
    }

    // --- letters and arrows in the controls ---

    void lettersPickNothingByFirstLetter_data() {
        // The letters are not window commands, but they do begin an entry that is not selected:
        // "leer" is row 3 of the list and "nombres" is entry 1 of the group selector. A control
        // searching by first letter would leave row 0 or entry 0.
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("letters");
        QTest::addRow("list, a card's first letter") << u"fg"_s << u"lL"_s;
        QTest::addRow("group selector, an entry's first letter") << u"Combo1"_s << u"nN"_s;
    }

    void lettersPickNothingByFirstLetter() {
        QFETCH(QString, focus);
        QFETCH(QString, letters);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        const QString shown = control<QTextEdit>(w, "Text1")->toPlainText();
        QWidget *focused = controlNamed(w, focus);
        focused->setFocus();
        QTest::keyClicks(focused, letters);
        QCoreApplication::processEvents();
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), 0);
        QCOMPARE(control<Selector>(w, "Combo1")->index(), 0);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), shown);
    }

    // A row gives the cell to start from, the key, the cell expected afterwards and the text then
    // on display. The last two rows press against an edge, where the cell stays the same and only
    // the text grows.
    void arrowKeysShowTheCellReached_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("rowAfter");
        QTest::addColumn<int>("columnAfter");
        QTest::addColumn<QString>("display");
        const QString bebePrompt = promptOf(u"beber"_s, u"ベベール"_s);
        QTest::addRow("down") << 0 << 0 << Qt::Key_Down << 1 << 0 << bebePrompt;
        QTest::addRow("up") << 2 << 0 << Qt::Key_Up << 1 << 0 << bebePrompt;
        // The right column has the two sides swapped: record 1 prompts with "飲む" there and with
        // "beber" in the left column.
        QTest::addRow("right: the answer side")
            << 1 << 0 << Qt::Key_Right << 1 << 1 << promptOf(u"飲む"_s, u"のむ"_s);
        QTest::addRow("left: the question side") << 1 << 1 << Qt::Key_Left << 1 << 0 << bebePrompt;
        // The cursor cannot move: the display action on the same cell reveals the card.
        QTest::addRow("down on the last row")
            << 3 << 0 << Qt::Key_Down << 3 << 0
            << promptOf(u"leer"_s, u"レエール"_s) + u"\n\n読む\nよむ"_s;
        QTest::addRow("right from the right column")
            << 1 << 1 << Qt::Key_Right << 1 << 1
            << promptOf(u"飲む"_s, u"のむ"_s) + u"\n\nbeber\nベベール"_s;
    }

    void arrowKeysShowTheCellReached() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(Qt::Key, key);
        QFETCH(int, rowAfter);
        QFETCH(int, columnAfter);
        QFETCH(QString, display);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Starts from the bare prompt, not the full card, so that a key which cannot move the
        // cursor still has an answer to reveal.
        showPrompt(w, row, column);
        QVERIFY(pressOn(control<CardGrid>(w, "fg"), key, Qt::NoModifier));
        QCOMPARE(control<CardGrid>(w, "fg")->currentRow(), rowAfter);
        QCOMPARE(control<CardGrid>(w, "fg")->currentColumn(), columnAfter);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), display);
        // The state kept by the session must agree with the grid, including when the cursor stayed
        // where it was.
        QCOMPARE(w.session().state().savedColumn, columnAfter);
    }

    // --- the selector focus rule ---

    void selectorWithoutSelectionGetsItBackOnLeaving_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<int>("indexOnEntering");
        QTest::addColumn<int>("indexAfter");
        // The columns are the entry on taking the focus, -1 for none, and the entry after leaving.
        // Entry 2 comes back as 2, while -1 has nothing to go back to and becomes 0.
        QTest::addRow("step filter, entered on entry 2") << u"Combo2"_s << 2 << 2;
        QTest::addRow("step filter, entered without a selection") << u"Combo2"_s << -1 << 0;
        QTest::addRow("group selector, entered on entry 1") << u"Combo1"_s << 1 << 1;
        QTest::addRow("group selector, entered without a selection") << u"Combo1"_s << -1 << 0;
    }

    // The selection made on leaving runs the selector's click action: the list is built
    // and the caption names the entry again.
    void selectorWithoutSelectionGetsItBackOnLeaving() {
        QFETCH(QString, selector);
        QFETCH(int, indexOnEntering);
        QFETCH(int, indexAfter);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        auto *combo = w.findChild<Selector *>(selector);
        // Should a check fail with the selector still focused and empty, it must not select
        // an entry while the window is being destroyed.
        const auto keepSelection = qScopeGuard([combo] {
            if (combo->index() == -1)
                combo->setCurrentIndex(0);
        });
        // Another control gets the focus first, so that focusing the selector below is a real
        // change and the window notes the entry it was entered on.
        control<CardGrid>(w, "fg")->setFocus(Qt::TabFocusReason);
        if (indexOnEntering >= 0)
            combo->selectIndex(indexOnEntering);
        else
            combo->setCurrentIndex(-1);
        combo->setFocus(Qt::TabFocusReason);
        QCOMPARE(QApplication::focusWidget(), combo);
        // Checks the noted entry before the selection is removed, because the entry restored on
        // leaving depends on it.
        QCOMPARE(w.session().state().focusIndex, indexOnEntering);
        // Removed while the selector has the focus: focusIndex keeps the old entry, and leaving
        // finds the selector empty, which is the condition for restoring it.
        combo->setCurrentIndex(-1);
        const bool groupSelector = combo == control<Selector>(w, "Combo1");
        // The list and the caption are emptied on purpose. If they are filled again after leaving,
        // the click action has really run and the index was not merely set back.
        if (groupSelector)
            control<CardGrid>(w, "fg")->clear();
        w.setWindowTitle(QString());

        control<CardGrid>(w, "fg")->setFocus(Qt::TabFocusReason);
        QCOMPARE(combo->index(), indexAfter);
        if (groupSelector)
            QCOMPARE(control<CardGrid>(w, "fg")->cellText(0, 0),
                     indexAfter == 1 ? u"gato"_s : u"comer"_s);
        QVERIFY2(w.windowTitle().contains(u'[' + combo->itemText(indexAfter) + u']'),
                 qPrintable(w.windowTitle()));
        // No detour through an empty list and its message.
        QCOMPARE(session.dialogs.transcript().size(), 1);
    }

    // The counterpart of the test above: entered on entry 2 and changed to 1 while focused, the
    // selector stays on 1 when left. The noted entry 2 is used only when there is no selection.
    void selectorWithASelectionIsLeftAlone() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        control<Selector>(w, "Combo2")->selectIndex(2);
        control<Selector>(w, "Combo2")->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.session().state().focusIndex, 2);
        control<Selector>(w, "Combo2")->setCurrentIndex(1);
        control<CardGrid>(w, "fg")->setFocus(Qt::TabFocusReason);
        QCOMPARE(control<Selector>(w, "Combo2")->index(), 1);
        QCOMPARE(w.session().state().focusIndex, 2);
    }

    // --- the menu bar ---

    void menuCaptions_data() {
        QTest::addColumn<QString>("parent");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption"); // "-": a separator
        // Turns one menu's list into data rows, with the place in the list as the expected
        // position. Separators need rows of their own because they take up positions: with bar00
        // at 3, mnuOKflg is at 4.
        const auto menu = [](const QString &parent,
                             const QList<std::pair<QString, QString>> &rows) {
            for (int i = 0; i < rows.size(); ++i)
                QTest::addRow("%s", qPrintable(rows[i].first))
                    << parent << i << rows[i].first << rows[i].second;
        };
        // An empty parent name stands for the menu bar itself.
        menu(u""_s, {{u"mnuMenu"_s, u"メニュー"_s}, {u"mnuButton"_s, u"フォント＆色設定"_s}});
        menu(u"mnuMenu"_s,
             {{u"mnuBack"_s, u"表示＆前（データ表示と前データに移動）[Ｖキー]"_s},
              {u"mnuNowDisp"_s, u"表示のみ（データ表示の繰り返し）[Dキー]"_s},
              {u"mnuAdvance"_s, u"表示＆次（データ表示と次データに移動）[Fキー]"_s},
              {u"bar00"_s, u"-"_s},
              {u"mnuOKflg"_s, u"チェック（表示リスト選択行の背景色を色替え表示）[Aキー]"_s},
              {u"bar001"_s, u"-"_s},
              {u"mnuBNDsp"_s, u"前＆次表示（前または次で表示していくデータ）[Tキー]"_s},
              {u"bar01"_s, u"-"_s},
              {u"mnuJyun"_s, u"リスト表示順変更"_s},
              {u"bar12"_s, u"-"_s},
              {u"mnuBack2"_s, u"前のグループに移動[Bキー]"_s},
              {u"mnuNext"_s, u"次のグループに移動[Gキー]"_s},
              {u"bar02"_s, u"-"_s},
              {u"mnuLittle"_s, u"最小化[Qキー]"_s},
              {u"bar03"_s, u"-"_s},
              {u"mnuExit"_s, u"終了[Xキー]"_s}});
        menu(u"mnuBNDsp"_s, {{u"mnuNoSetOnly"_s, u"未設定のみ"_s},
                             {u"mnuCheck1Only"_s, u"チェック１のみ"_s},
                             {u"mnuCheck2Only"_s, u"チェック２のみ"_s},
                             {u"mnuAllDispSet"_s, u"全て"_s}});
        menu(u"mnuJyun"_s, {{u"mnuLstDspRead"_s, u"読み込み順"_s},
                            {u"mnuLstHidari"_s, u"左リスト順"_s},
                            {u"mnuLstMigi"_s, u"右リスト順"_s}});
        menu(u"mnuButton"_s,
             {{u"mnuDisp"_s, u"表示エリア"_s}, {u"bar11"_s, u"-"_s}, {u"mnuList"_s, u"リスト"_s}});
        menu(u"mnuDisp"_s, {{u"mnuFont"_s, u"表示文字フォント[Wキー]"_s},
                            {u"mnuColorMoji"_s, u"表示文字色[Eキー]"_s},
                            {u"mnuColorBack"_s, u"表示背景色[Rキー]"_s}});
        menu(u"mnuList"_s, {{u"mnuListFontSet"_s, u"リスト文字フォント"_s},
                            {u"mnuCheck0Color"_s, u"リスト未設定背景色"_s},
                            {u"mnuCheck1Color"_s, u"リストチェック１背景色"_s},
                            {u"mnuCheck2Color"_s, u"リストチェック２背景色"_s}});
    }

    // Each entry at its place with its caption, and none with a shortcut, an access key or a
    // check mark; every one enabled and visible.
    void menuCaptions() {
        QFETCH(QString, parent);
        QFETCH(int, position);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        Session session(cardPath);
        frmCard &w = session.window;
        // The menu bar and a menu both hold their entries as widget actions, so one pointer type
        // serves for either.
        QWidget *container =
            parent.isEmpty() ? static_cast<QWidget *>(w.menuBar()) : w.findChild<QMenu *>(parent);
        QVERIFY2(container, qPrintable(parent));
        const QList<QAction *> actions = container->actions();
        // Guards the index below. It does not notice surplus entries at the end of a menu;
        // menusHoldNothingMore compares the numbers for that.
        QVERIFY(position < actions.size());
        QAction *action = actions[position];
        // For an entry that opens a submenu the name is on the QMenu, not on the action that leads
        // to it.
        const QString actionName =
            action->menu() ? action->menu()->objectName() : action->objectName();
        QCOMPARE(actionName, name);
        if (caption == u"-") {
            QVERIFY(action->isSeparator());
        } else {
            QVERIFY(!action->isSeparator());
            // Qt keeps the access key mark '&' in an action's text, so an exact match also shows
            // that the caption has none.
            QCOMPARE(action->text(), caption);
        }
        QVERIFY(action->shortcut().isEmpty());
        QVERIFY(!action->isCheckable());
        QVERIFY(action->isEnabled());
        QVERIFY(action->isVisible());
    }

    // --- the menus from the keyboard ---

    void f10OpensTheFirstMenu_data() {
        QTest::addColumn<QString>("focus");
        for (const char16_t *focus : focusRows)
            QTest::addRow("%s", qPrintable(QString::fromUtf16(focus))) << QString::fromUtf16(focus);
    }

    // F10 opens the first menu wherever the focus stands, and runs nothing else.
    void f10OpensTheFirstMenu() {
        QFETCH(QString, focus);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        const QString display = control<QTextEdit>(w, "Text1")->toPlainText();
        const qsizetype dialogs = session.dialogs.transcript().size();
        QVERIFY(pressOn(controlNamed(w, focus), Qt::Key_F10, Qt::NoModifier));
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), u"mnuMenu"_s);
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), display);
        QCOMPARE(session.dialogs.transcript().size(), dialogs);
        popup->close();
    }

    void menuEntriesFromTheKeyboard_data() {
        QTest::addColumn<QList<Qt::Key>>("keys"); // after F10
        QTest::addColumn<QString>("reached");
        using Keys = QList<Qt::Key>;
        const Qt::Key down = Qt::Key_Down;
        // Left from the first menu wraps round to the last one on the bar, whose first entry is
        // then selected, so Return alone runs it.
        QTest::addRow("ヘルプ, 操作説明等") << Keys{Qt::Key_Left, Qt::Key_Return} << u"help"_s;
        QTest::addRow("ヘルプ, バージョン")
            << Keys{Qt::Key_Left, down, Qt::Key_Return} << u"version"_s;
        // F10 opens the menu with nothing selected, and Down skips the separators. Six presses
        // pass mnuBack, mnuNowDisp, mnuAdvance, mnuOKflg and mnuBNDsp and reach mnuJyun; Right
        // opens it on its first entry, and one more Down gives the second.
        QTest::addRow("リスト表示順変更, 左リスト順")
            << Keys{down, down, down, down, down, down, Qt::Key_Right, down, Qt::Key_Return}
            << u"sort 1"_s;
        // Moving to another menu stands on its first entry, opening a submenu too.
        QTest::addRow("フォント＆色設定, 表示エリア, 表示文字色")
            << Keys{Qt::Key_Right, Qt::Key_Right, down, Qt::Key_Return}
            << u"colour|表示文字色を選択|#000000"_s;
        // Right selects mnuDisp, Down skips bar11 to mnuList, Right opens that on mnuListFontSet,
        // and three presses of Down reach mnuCheck2Color.
        QTest::addRow("フォント＆色設定, リスト, リストチェック２背景色")
            << Keys{Qt::Key_Right, down, Qt::Key_Right, down, down, down, Qt::Key_Return}
            << u"colour|リストチェック２背景色を選択|#00ff00"_s;
    }

    // The arrows move through the menus and their submenus, Return runs the entry: the
    // entries that have no key of their own are reached too.
    void menuEntriesFromTheKeyboard() {
        QFETCH(QList<Qt::Key>, keys);
        QFETCH(QString, reached);
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        // Scripted for every row, although only the rows ending in a colour entry use it.
        session.dialogs.expectColour(std::nullopt);
        const qsizetype dialogs = session.dialogs.transcript().size();
        QVERIFY(pressOn(control<CardGrid>(w, "fg"), Qt::Key_F10, Qt::NoModifier));
        for (const Qt::Key key : keys) {
            // Fetched anew for each key, because a submenu that opens becomes the active popup and
            // must receive the next key.
            QWidget *popup = QApplication::activePopupWidget();
            QVERIFY(popup);
            QTest::keyClick(popup, key);
        }
        QCoreApplication::processEvents();
        QVERIFY(!QApplication::activePopupWidget());
        // Collects the effects in one list: dialogs, visible help or version windows, and a
        // changed sort order. Comparing it with a single entry also fails when a second command
        // ran.
        QStringList seen = session.dialogs.transcript().mid(dialogs);
        for (const QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && top->objectName() == u"frmHelp1")
                seen << u"help"_s;
            if (top->isVisible() && top->objectName() == u"frmAbout")
                seen << u"version"_s;
        }
        if (w.session().state().sortOrder != SortOrder::readOrder)
            seen << u"sort %1"_s.arg(static_cast<int>(w.session().state().sortOrder));
        QCOMPARE(seen, QStringList{reached});
        // The help and version windows stay open by themselves; left visible, they would be
        // counted in a later row.
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != &w)
                top->close();
    }

    // Esc closes the menu, a second Esc leaves the menu bar: the keys are the window's again.
    void escapeGoesBackToTheWindow() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        QVERIFY(pressOn(control<CardGrid>(w, "fg"), Qt::Key_F10, Qt::NoModifier));
        // The first Esc goes to the popup. After it the menu bar has the focus, so the second is
        // sent to whatever control holds the focus then, and the list must get it back.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QVERIFY(!QApplication::activePopupWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), control<CardGrid>(w, "fg"));
        const QString prompt = control<QTextEdit>(w, "Text1")->toPlainText();
        // One D must reveal the answer, which shows that letters reach the window's commands
        // again.
        QVERIFY(pressOn(control<CardGrid>(w, "fg"), Qt::Key_D, Qt::NoModifier));
        QCOMPARE(control<QTextEdit>(w, "Text1")->toPlainText(), prompt + u"\n\n食べる\nたべる"_s);
    }

    void loneAltOpensTheFirstMenu_data() {
        QTest::addColumn<QString>("focus");
        for (const char16_t *focus : focusRows)
            QTest::addRow("%s", qPrintable(QString::fromUtf16(focus))) << QString::fromUtf16(focus);
    }

    // Where the style does not go to the menu bar at Alt itself, the window does: a lone
    // Alt opens the first menu, Alt with a letter runs the letter's command alone.
    void loneAltOpensTheFirstMenu() {
        QFETCH(QString, focus);
        Session session(cardPath);
        frmCard &w = session.window;
        // setStyle does not take ownership, and this local is destroyed before the session's
        // window, so the window is given back the default style at the end.
        NoAltNavigationStyle style;
        w.setStyle(&style);
        QVERIFY(showActive(w));
        QWidget *focused = controlNamed(w, focus);
        focused->setFocus(Qt::OtherFocusReason);
        // Alt goes down, D is pressed while it is held, and Alt comes up: the release must not
        // open a menu, because another key came in between.
        QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyClick(focused, Qt::Key_D, Qt::AltModifier);
        QTest::keyRelease(focused, Qt::Key_Alt, Qt::NoModifier);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(control<QTextEdit>(w, "Text1")->toPlainText().endsWith(u"食べる\nたべる"_s));

        // The same press and release with nothing in between is the lone Alt that opens the menu.
        QTest::keyPress(focused, Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(focused, Qt::Key_Alt, Qt::NoModifier);
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        QCOMPARE(popup->objectName(), u"mnuMenu"_s);
        popup->close();
        w.setStyle(nullptr);
    }

    void menusHoldNothingMore_data() {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("entries");
        // The numbers count actions, so separators are included and a submenu counts as one: the
        // 16 of mnuMenu are 11 entries and 5 separators.
        QTest::addRow("メニュー") << u"mnuMenu"_s << 16;
        QTest::addRow("前＆次表示") << u"mnuBNDsp"_s << 4;
        QTest::addRow("リスト表示順変更") << u"mnuJyun"_s << 3;
        QTest::addRow("フォント＆色設定") << u"mnuButton"_s << 3;
        QTest::addRow("表示エリア") << u"mnuDisp"_s << 3;
        QTest::addRow("リスト") << u"mnuList"_s << 4;
    }

    void menusHoldNothingMore() {
        QFETCH(QString, menu);
        QFETCH(int, entries);
        Session session(cardPath);
        auto *found = session.window.findChild<QMenu *>(menu);
        QVERIFY(found);
        QCOMPARE(found->actions().size(), entries);
    }

    void minimiseEntryMinimises() {
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY(showActive(w));
        triggerAction(w, u"mnuLittle"_s);
        // Minimising is up to the window system and may take a moment, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(w.isMinimized());
        QVERIFY(w.isVisible());
    }

    // Runs in a child because the entry ends the process. The action is triggered directly, so the
    // window needs neither to be shown nor to have the focus.
    void exitEntrySavesAndEnds() {
        ScriptedDialogs childDialogs;
        const ChildOutcome outcome = runInChild(childDialogs, [this] {
            Session session(cardPath);
            triggerAction(session.window, u"mnuExit"_s);
        });
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 0);
        QVERIFY(QFile::exists(viewPath));
    }
};

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included here,
// after the class it refers to.
MIPORA_TEST_MAIN(KeysAndMenusTest)
#include "test_keys_and_menus.moc"
