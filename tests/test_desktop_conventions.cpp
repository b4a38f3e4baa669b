/*
 * Checks that the card window meets two desktop customs: controls that assistive technology can
 * name, and F1 for help. Each test opens a session on a freshly written study deck. The naming
 * tests read the toolkit's accessibility interface rather than just the widgets' properties. The
 * help test sends real key presses and then searches the application's top-level windows, a list
 * shared by all tests, so help windows have to be deleted after each one.
 */
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "help/frm_help1.h"
#include "help/help_text.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Counts visible windows only, so a help window that exists but is hidden does not appear in the
// list.
QList<frmHelp1 *> helpWindows() {
    QList<frmHelp1 *> found;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *help = qobject_cast<frmHelp1 *>(widget); help && help->isVisible())
            found << help;
    return found;
}

// A text control gives its lines back separated by LF alone, while the help text has CR LF, so the
// line ends are made equal before comparing.
QString helpTextAsShown() { return helpText().replace(u"\r\n"_s, u"\n"_s); }
} // namespace

class DesktopConventionsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString cardPath;

private slots:
    // Runs before every data row as well: assigning the new folder deletes the previous one with
    // its deck, and the settings start out empty.
    void init() {
        clearSettingsStore();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        cardPath = writeFile(*folder, u"deck.txt"_s, cp932Lines(studyDeckLines()));
    }

    // A help window is a top-level window that can outlast the session, also when a check has
    // returned early. Left open, it would break the next row's count of one. The loop runs over a
    // separate list, so deleting is possible on the way.
    void cleanup() {
        for (frmHelp1 *help : helpWindows())
            delete help;
    }

    void everyControlIsNamedForAScreenReader_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::addRow("fg") << u"fg"_s << u"カードリスト"_s
                            << u"左の列は質問、右の列は答え、背景色はチェック"_s;
        QTest::addRow("Text1") << u"Text1"_s << u"カード表示"_s << u"選択行のカードの内容"_s;
        QTest::addRow("Combo1") << u"Combo1"_s << u"リスト表示グループ"_s
                                << u"リストに表示するグループを選びます"_s;
        QTest::addRow("Combo2") << u"Combo2"_s << u"前＆次表示データ"_s
                                << u"前または次で表示していくデータを選びます"_s;
        QTest::addRow("cmdBack") << u"cmdBack"_s << u"表示＆前"_s
                                 << u"データを表示して前のデータに移動します"_s;
        QTest::addRow("disp") << u"disp"_s << u"表示のみ"_s << u"同じデータの表示を繰り返します"_s;
        QTest::addRow("cmdAdvance")
            << u"cmdAdvance"_s << u"表示＆次"_s << u"データを表示して次のデータに移動します"_s;
        QTest::addRow("cmdCheck") << u"cmdCheck"_s << u"チェック"_s
                                  << u"選択行のチェックを切り替えます"_s;
    }

    // What assistive technology reads through the toolkit's accessibility interface: a
    // selector by its name too, its selected entry being its value.
    void everyControlIsNamedForAScreenReader() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QFETCH(QString, description);
        Session session(cardPath);
        auto *widget = session.window.findChild<QWidget *>(control);
        QVERIFY(widget);
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QCOMPARE(widget->accessibleName(), name);
        QCOMPARE(accessible->text(QAccessible::Name), name);
        QCOMPARE(accessible->text(QAccessible::Description), description);
        // For a selector the name must stay the label and the selected entry must be the value.
        // The last check rules out that two empty texts match.
        if (auto *selector = qobject_cast<QComboBox *>(widget)) {
            QCOMPARE(accessible->role(), QAccessible::ComboBox);
            QCOMPARE(accessible->text(QAccessible::Value), selector->currentText());
            QVERIFY(!selector->currentText().isEmpty());
        }
    }

    void stepFilterIsLabelledByItsLabel() {
        Session session(cardPath);
        QAccessibleInterface *accessible =
            QAccessible::queryAccessibleInterface(control<Selector>(session.window, "Combo2"));
        // Each relation is a pair of the related object's interface and the kind of relation, so
        // `first().first` is the interface of the one label.
        const auto labels = accessible->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels.first().first->object(), control<QLabel>(session.window, "Label1"));
        QCOMPARE(labels.first().first->text(QAccessible::Name), u"前＆次表示データ"_s);
    }

    void f1OpensTheOperatingHelp_data() {
        QTest::addColumn<QString>("focus");
        for (const QString &control :
             {u"fg"_s, u"Combo1"_s, u"Combo2"_s, u"cmdCheck"_s, u"Text1"_s})
            QTest::addRow("%s", qPrintable(control)) << control;
    }

    // F1 is the help menu's first entry wherever the focus stands; pressed again, it shows
    // the one window once more.
    void f1OpensTheOperatingHelp() {
        QFETCH(QString, focus);
        Session session(cardPath);
        frmCard &w = session.window;
        // Only an active window has a focus widget, so without this the focus check below would
        // find none.
        QVERIFY(showActive(w));
        const QString caption = w.windowTitle();
        auto *control = w.findChild<QWidget *>(focus);
        control->setFocus(Qt::OtherFocusReason);
        QCOMPARE(QApplication::focusWidget(), control);

        // Sent to the window and not to the control, so that the key takes the usual path through
        // shortcuts and the focused widget.
        QTest::keyClick(w.windowHandle(), Qt::Key_F1);
        QCOMPARE(helpWindows().size(), 1);
        frmHelp1 *help = helpWindows().first();
        QCOMPARE(help->windowTitle(), u"操作説明等"_s);
        QCOMPARE(help->Text1->toPlainText(), helpTextAsShown());
        // Opening the help must leave the card window's own caption as it was.
        QCOMPARE(w.windowTitle(), caption);

        // The menu entry has to lead to the same window as F1. Comparing the pointer, not just the
        // count, shows that the window was kept and not replaced.
        triggerAction(w, u"mnuHelp1Disp"_s);
        QCOMPARE(helpWindows(), QList<frmHelp1 *>{help});
        // The help window may have become the active one, so the card window is activated again
        // before the second F1.
        QVERIFY(showActive(w));
        QTest::keyClick(w.windowHandle(), Qt::Key_F1);
        QCOMPARE(helpWindows(), QList<frmHelp1 *>{help});
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }
};

MIPORA_TEST_MAIN(DesktopConventionsTest)
#include "test_desktop_conventions.moc"
