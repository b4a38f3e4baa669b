#include "view_file_fixtures.h"

#include "platform/fonts.h"

#include <QFontDatabase>

// Font names from the files: drawn with a family this machine has, kept as the file gave them.
class FontsTest : public ViewFileTest {
    Q_OBJECT

private slots:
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
        QTest::addRow("missing, without substitutes") << u"ＭＳ 明朝"_s << u"ＭＳ 明朝"_s;
    }
    void drawsWithAnInstalledFamily() {
        QFETCH(QString, name);
        QFETCH(QString, drawn);
        QWidget widget;
        setFontKeepingName(&widget, QFont(name, 14));
        QCOMPARE(widget.font().family(), drawn);
        QCOMPARE(widget.font().pointSize(), 14);
        QCOMPARE(fontName(&widget), name);
    }

    // A line after the name changes another part of the font: the name stays the file's.
    void savesTheNamesTheFileGave() {
        writeView(
            viewFile({u"<テキスト文字フォント名>,ＭＳ ゴシック"_s,
                      u"<テキスト文字フォント太字>,True"_s, u"<リスト文字フォントサイズ>,14"_s}));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.Text1->font().family(), u"IPAGothic"_s);
        QVERIFY(w.Text1->font().bold());
        QCOMPARE(w.fg->font().family(), u"IPAPGothic"_s);
        QCOMPARE(w.fg->font().pointSize(), 14);

        w.SaveViewSettings();
        const QStringList lines = fileLines(viewPath);
        QCOMPARE(linesStartingWith(lines, u"<テキスト文字フォント名>"_s),
                 QStringList{u"<テキスト文字フォント名>,ＭＳ ゴシック"_s});
        QCOMPARE(linesStartingWith(lines, u"<テキスト文字フォント太字>"_s),
                 QStringList{u"<テキスト文字フォント太字>,True"_s});
        QCOMPARE(linesStartingWith(lines, u"<リスト文字フォント名>"_s),
                 QStringList{u"<リスト文字フォント名>,ＭＳ Ｐゴシック"_s});
    }
};

MIPORA_TEST_MAIN(FontsTest)
#include "test_fonts.moc"
