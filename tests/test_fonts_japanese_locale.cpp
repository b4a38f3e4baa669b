#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include "platform/dialogs.h"
#include "platform/fonts.h"

#include <QFontDatabase>
#include <QFontDialog>
#include <QTimer>

// In a Japanese locale the font database lists a Japanese font by its Japanese name
// ("IPA Pゴシック"), while the table of substitutes names it "IPAPGothic". Run with
// LANG=ja_JP.UTF-8 and a locale of the test's own (see tests/CMakeLists.txt).
class FontsJapaneseLocaleTest : public ViewFileTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        installFontSubstitutions();
        QVERIFY2(QFontDatabase::families().contains(u"IPA Pゴシック"_s),
                 "the font list is not in Japanese: the locale of the test is missing");
    }
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    // The real dialog stands on the family drawn for the name, as the list spells it; a size
    // changed alone gives that family back.
    void theRealFontDialogStandsOnTheDrawnFamily() {
        QtDialogs dialogs;
        QString shown;
        QTimer answer;
        connect(&answer, &QTimer::timeout, this, [&answer, &shown] {
            if (auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget())) {
                answer.stop();
                shown = dialog->currentFont().family();
                QFont larger = dialog->currentFont();
                larger.setPointSize(20);
                dialog->setCurrentFont(larger);
                dialog->accept();
            }
        });
        answer.start(0);
        const std::optional<QFont> chosen = dialogs.font(QFont(u"ＭＳ Ｐゴシック"_s, 12));
        QCOMPARE(shown, u"IPA Pゴシック"_s);
        QVERIFY(chosen);
        QCOMPARE(chosen->family(), u"IPA Pゴシック"_s);
        QCOMPARE(chosen->pointSize(), 20);
    }

    void sizeChangedAloneKeepsTheStoredName_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::addRow("display") << u"mnuFont"_s << u"<テキスト文字フォント名>"_s;
        QTest::addRow("list") << u"mnuListFontSet"_s << u"<リスト文字フォント名>"_s;
    }

    // W, the size alone changed, OK, S: the file keeps the name and the face stays.
    void sizeChangedAloneKeepsTheStoredName() {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        writeView(viewFile({key + u",ＭＳ Ｐゴシック"_s, u"<テキスト文字フォントサイズ>,15"_s,
                            u"<リスト文字フォントサイズ>,15"_s}));
        Session session(cardPath);
        frmCard &w = session.window;
        QWidget *target = entry == u"mnuFont"
                              ? static_cast<QWidget *>(control<QTextEdit>(w, "Text1"))
                              : control<CardGrid>(w, "fg");
        const QString drawn = target->font().family();
        // What the real dialog gives back, as the test above shows.
        session.dialogs.expectFont(QFont(u"IPA Pゴシック"_s, 20));

        triggerAction(w, entry);

        QCOMPARE(target->font().family(), drawn);
        QCOMPARE(target->font().pointSize(), 20);
        w.SaveViewSettings();
        QCOMPARE(linesStartingWith(fileLines(viewPath), key),
                 QStringList{key + u",ＭＳ Ｐゴシック"_s});
    }
};

MIPORA_TEST_MAIN(FontsJapaneseLocaleTest)
#include "test_fonts_japanese_locale.moc"
