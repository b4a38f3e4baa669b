/*
 * Checks the path a font name takes from the view file through the window and back to disk. The
 * widget is drawn with the substitute family where one is installed, while the stored name is kept
 * beside it and saved again. The window tests write a view file, open a Session on the card file,
 * act on the window and only then call SaveViewSettings and read the file back. The last test
 * drives the toolkit's own font dialog instead of the scripted one in Session.
 */
#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include "platform/dialogs.h"
#include "platform/fonts.h"

#include <QAction>
#include <QFontDatabase>
#include <QFontDialog>
#include <QTimer>

// Font names from the files: drawn with a family this machine has, kept as the file gave them.
class FontsTest : public ViewFileTest {
    Q_OBJECT

private slots:
    // Runs once before the tests. A failed check here makes Qt Test skip them all, so a machine
    // without the fonts gives one clear message instead of a row of wrong families.
    void initTestCase() {
        installFontSubstitutions();
        QVERIFY2(QFontDatabase::families().contains(u"IPAPGothic"_s),
                 "the IPA fonts that scripts/setup installs are missing");
    }
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    void drawsWithAnInstalledFamily_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("drawn");
        QTest::addRow("missing, with installed substitutes")
            << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
        QTest::addRow("installed") << u"IPAGothic"_s << u"IPAGothic"_s;
        // With no substitute to switch to, the font is expected to go on asking for the name
        // itself.
        QTest::addRow("missing, without substitutes") << u"ＭＳ 明朝"_s << u"ＭＳ 明朝"_s;
    }
    void drawsWithAnInstalledFamily() {
        QFETCH(QString, name);
        QFETCH(QString, drawn);
        QWidget widget;
        setFontKeepingName(&widget, QFont(name, 14));
        // QFont::family() gives the family asked for, not the one the system falls back on, so the
        // substitute has to be set in the font itself. The original name is then read through
        // fontName().
        QCOMPARE(widget.font().family(), drawn);
        QCOMPARE(widget.font().pointSize(), 14);
        QCOMPARE(fontName(&widget), name);
    }

    // A line after the name changes another part of the font: the name stays the file's.
    void savesTheNamesTheFileGave() {
        // For the list only a size is given here, yet the checks below expect a family and a saved
        // name for it too.
        writeView(
            viewFile({u"<テキスト文字フォント名>,ＭＳ ゴシック"_s,
                      u"<テキスト文字フォント太字>,True"_s, u"<リスト文字フォントサイズ>,14"_s}));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(control<QTextEdit>(w, "Text1")->font().family(), u"IPAGothic"_s);
        QVERIFY(control<QTextEdit>(w, "Text1")->font().bold());
        QCOMPARE(control<CardGrid>(w, "fg")->font().family(), u"IPAPGothic"_s);
        QCOMPARE(control<CardGrid>(w, "fg")->font().pointSize(), 14);

        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        // Comparing the whole list also proves that the key is written exactly once.
        QCOMPARE(linesStartingWith(lines, u"<テキスト文字フォント名>"_s),
                 QStringList{u"<テキスト文字フォント名>,ＭＳ ゴシック"_s});
        QCOMPARE(linesStartingWith(lines, u"<テキスト文字フォント太字>"_s),
                 QStringList{u"<テキスト文字フォント太字>,True"_s});
        QCOMPARE(linesStartingWith(lines, u"<リスト文字フォント名>"_s),
                 QStringList{u"<リスト文字フォント名>,ＭＳ Ｐゴシック"_s});
    }

    // The font dialog is preset with the name the file holds; confirming the family drawn
    // for that name, as an unchanged dialog does, keeps the name.
    void fontDialogKeepsTheStoredName_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("answered");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("drawn");
        const QString display = u"<テキスト文字フォント名>"_s;
        const QString list = u"<リスト文字フォント名>"_s;
        QTest::addRow("display, its substitute confirmed")
            << u"mnuFont"_s << display << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s
            << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
        QTest::addRow("list, its substitute confirmed")
            << u"mnuListFontSet"_s << list << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s
            << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
        // The dialog's answer differs from the substitute only in case, so it still counts as
        // confirmed: the file keeps its name and the widget the usual spelling.
        QTest::addRow("the substitute in other letter case")
            << u"mnuFont"_s << display << u"ＭＳ ゴシック"_s << u"ipagothic"_s << u"ＭＳ ゴシック"_s
            << u"IPAGothic"_s;
        QTest::addRow("the preset given back as it was")
            << u"mnuListFontSet"_s << list << u"ＭＳ Ｐゴシック"_s << u"ＭＳ Ｐゴシック"_s
            << u"ＭＳ Ｐゴシック"_s << u"IPAPGothic"_s;
        // IPAGothic is not what this stored name is drawn with (that is IPAPGothic), so the answer
        // is a real choice and replaces the name in the file.
        QTest::addRow("another family chosen")
            << u"mnuFont"_s << display << u"ＭＳ Ｐゴシック"_s << u"IPAGothic"_s << u"IPAGothic"_s
            << u"IPAGothic"_s;
        QTest::addRow("an installed family stored")
            << u"mnuListFontSet"_s << list << u"IPAGothic"_s << u"IPAGothic"_s << u"IPAGothic"_s
            << u"IPAGothic"_s;
    }
    void fontDialogKeepsTheStoredName() {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        QFETCH(QString, stored);
        QFETCH(QString, answered);
        QFETCH(QString, written);
        QFETCH(QString, drawn);
        writeView(viewFile({key + u',' + stored, u"<テキスト文字フォントサイズ>,15"_s,
                            u"<リスト文字フォントサイズ>,15"_s}));
        Session session(cardPath);
        frmCard &w = session.window;
        // The size equals the 15 in the file, so the family alone decides the result. The answer
        // must be in place before the action is triggered, because the action asks for it at once.
        QFont answer(answered);
        answer.setPointSize(15);
        session.dialogs.expectFont(answer);
        triggerAction(w, entry);
        // Leaves the test if no dialog was opened; the next two lines dereference the preset.
        QVERIFY(session.dialogs.lastFontPreset);
        QCOMPARE(session.dialogs.lastFontPreset->family(), stored);
        QCOMPARE(session.dialogs.lastFontPreset->pointSize(), 15);
        // The cast gives both branches a common type, as the two control classes are unrelated
        // pointers to the conditional operator.
        QWidget *target = entry == u"mnuFont"
                              ? static_cast<QWidget *>(control<QTextEdit>(w, "Text1"))
                              : control<CardGrid>(w, "fg");
        QCOMPARE(target->font().family(), drawn);

        w.SaveViewSettings();
        QCOMPARE(linesStartingWith(fileLines(viewPath), key), QStringList{key + u',' + written});
    }

    // The toolkit's dialog lists installed families only: preset with a name it lacks, it
    // would stand on another family, which an unchanged OK would then give back.
    void theRealFontDialogStandsOnTheFamilyDrawnForTheName() {
        QtDialogs dialogs;
        QString shown;
        QTimer accept;
        // A timer of 0 ms fires whenever the event loop is idle, so this runs again and again
        // until the dialog is the active modal widget. It then stops itself, notes the family and
        // accepts the dialog unchanged.
        connect(&accept, &QTimer::timeout, this, [&accept, &shown] {
            if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
                accept.stop();
                shown = dialog->currentFont().family();
                dialog->accept();
            }
        });
        // Must start before the call below, which returns only after the dialog is closed.
        accept.start(0);
        const std::optional<QFont> chosen = dialogs.font(QFont(u"ＭＳ Ｐゴシック"_s, 12));
        QCOMPARE(shown, u"IPAPGothic"_s);
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), u"IPAPGothic"_s);
        QCOMPARE(chosen->pointSize(), 12);
    }
};

MIPORA_TEST_MAIN(FontsTest)
#include "test_fonts.moc"
