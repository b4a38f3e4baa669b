#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include "window/window_placement.h"

#include <QScreen>

#include <limits>

// The window's size and place from the view settings file, on two screens side by side:
// "main" 1920 x 1080 at 0,0 and "side" 1280 x 1024 at 1920,0, at 96 dots per inch, so that
// one pixel is 15 twips (tests/data/offscreen_two_screens.json).
namespace {
constexpr int intMax = std::numeric_limits<int>::max();
const QRect mainArea(0, 0, 1920, 1080);
const QRect sideArea(1920, 0, 1280, 1024);
// The smallest window and the part of it that stays on a screen, in pixels.
const QSize smallest(2000 / 15, 500 / 15);

bool titleBarOnAScreen(const QRect &frame) {
    const QRect titleBar(frame.topLeft(), smallest.boundedTo(frame.size()));
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(titleBar))
            return true;
    return false;
}

// The window's place as the save writes it: top, then left.
QStringList savedPlace(const QString &viewPath) { return fileLines(viewPath).mid(9, 2); }
} // namespace

class WindowGeometryTest : public ViewFileTest {
    Q_OBJECT

private slots:
    void initTestCase() {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::screens().at(1)->availableGeometry(), sideArea);
        QCOMPARE(twipsToPixels(1500), 100);
    }
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    // --- the rule ---

    void reachablePosition_data() {
        QTest::addColumn<QPoint>("wanted");
        QTest::addColumn<QSize>("outer");
        QTest::addColumn<QPoint>("place");
        const QSize window(600, 400);
        QTest::addRow("on the first screen") << QPoint(100, 200) << window << QPoint(100, 200);
        QTest::addRow("across both screens") << QPoint(1800, 100) << window << QPoint(1800, 100);
        QTest::addRow("mostly off the left edge") << QPoint(-467, 10) << window << QPoint(0, 10);
        QTest::addRow("a pixel off the left edge") << QPoint(-1, 10) << window << QPoint(0, 10);
        QTest::addRow("above the screens") << QPoint(100, -50) << window << QPoint(100, 0);
        QTest::addRow("beyond the right of every screen")
            << QPoint(5000, 300) << window << QPoint(3200 - 600, 300);
        QTest::addRow("below the first screen")
            << QPoint(100, 1070) << window << QPoint(100, 1080 - 400);
        QTest::addRow("below the shorter screen")
            << QPoint(2500, 1060) << window << QPoint(2500, 1024 - 400);
        QTest::addRow("below both screens, across them, nearer to the shorter")
            << QPoint(1800, 1070) << window << QPoint(1920, 1024 - 400);
        QTest::addRow("the largest numbers")
            << QPoint(intMax, intMax) << window << QPoint(3200 - 600, 1024 - 400);
        QTest::addRow("the smallest numbers")
            << QPoint(std::numeric_limits<int>::min(), std::numeric_limits<int>::min()) << window
            << QPoint(0, 0);
        QTest::addRow("a window smaller than its title bar's part")
            << QPoint(3190, 1020) << QSize(50, 20) << QPoint(3150, 1004);
        // Larger than the screen: the title bar's start stays on it.
        QTest::addRow("wider than every screen, beyond them")
            << QPoint(5000, 300) << QSize(2000, 400) << QPoint(3200 - 133, 300);
        QTest::addRow("wider than every screen, its title bar's start on one")
            << QPoint(-1867, 10) << QSize(2000, 400) << QPoint(-1867, 10);
        QTest::addRow("wider than every screen, too far off the left edge")
            << QPoint(-1900, 10) << QSize(2000, 400) << QPoint(-1867, 10);
        QTest::addRow("higher than the screen, its title bar on it")
            << QPoint(100, 500) << QSize(600, 1100) << QPoint(100, 500);
        QTest::addRow("higher than the screen, above it")
            << QPoint(100, -300) << QSize(600, 1100) << QPoint(100, 0);
        QTest::addRow("higher than the screen, below its title bar's place")
            << QPoint(100, 1070) << QSize(600, 1100) << QPoint(100, 1047);
    }
    void reachablePosition() {
        QFETCH(QPoint, wanted);
        QFETCH(QSize, outer);
        QFETCH(QPoint, place);
        QCOMPARE(::reachablePosition(wanted, outer, smallest, {mainArea, sideArea}), place);
    }

    void withoutScreensTheWindowStandsWhereAsked() {
        QCOMPARE(::reachablePosition({intMax, 5}, {600, 400}, smallest, {}), QPoint(intMax, 5));
    }

    // --- the window ---

    // Each place and size the file gives: the window takes it where it lies wholly on the
    // screens, else the nearest place on a screen; it shows there, and the save writes the
    // place the window took.
    void windowValuesFromTheFile_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QRect>("frame"); // in pixels
        QTest::addRow("on the second screen")
            << geometryLines(6000, 9000, 1500, 30000) << QRect(2000, 100, 600, 400);
        QTest::addRow("top at the int limit")
            << geometryLines(6000, 9000, intMax, 1500) << QRect(100, 680, 600, 400);
        QTest::addRow("left at the int limit")
            << geometryLines(6000, 9000, 1500, intMax) << QRect(2600, 100, 600, 400);
        QTest::addRow("left beyond every screen")
            << geometryLines(6000, 9000, 1500, 60000) << QRect(2600, 100, 600, 400);
        QTest::addRow("below the shorter screen")
            << geometryLines(6000, 9000, 15900, 37500) << QRect(2500, 624, 600, 400);
        QTest::addRow("partly off the left edge")
            << geometryLines(6000, 9000, 1500, -3000) << QRect(0, 100, 600, 400);
        QTest::addRow("width 7 and height 500")
            << geometryLines(500, 7, 1500, 1500) << QRect(100, 100, 133, 33);
        QTest::addRow("height and width 1") << geometryLines(1, 1, 0, 0) << QRect(0, 0, 133, 33);
        // Each line takes effect at once: the place is kept for the window's size then, and
        // the size that comes after keeps the window on the screen.
        QTest::addRow("the place before the size")
            << QStringList{u"<ウィンドウの位置（左）>,60000"_s, u"<ウィンドウの位置（上）>,60000"_s,
                           u"<ウィンドウの高さ>,6000"_s, u"<ウィンドウの幅>,9000"_s}
            << QRect(3200 - 667, 1024 - 400, 600, 400);
    }
    void windowValuesFromTheFile() {
        QFETCH(QStringList, lines);
        QFETCH(QRect, frame);
        writeView(viewFile(lines));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.frameGeometry(), frame);
        QVERIFY(showActive(w));
        QCOMPARE(w.frameGeometry(), frame);
        w.SaveViewSettings();
        QCOMPARE(savedPlace(viewPath),
                 QStringList({u"<ウィンドウの位置（上）>,%1"_s.arg(frame.y() * 15),
                              u"<ウィンドウの位置（左）>,%1"_s.arg(frame.x() * 15)}));
    }

    // The layout rule sizes the window as its file is read, before the capture and before
    // the window is shown: a narrow window higher than 500 twips is 3000 wide at the capture
    // that a minimised or maximised save writes, and shown as the rule sized it, where the
    // file placed it.
    void theLayoutRuleSizesTheWindowAsItIsRead_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("windowState");
        QTest::addColumn<int>("laidOutHeight");
        QTest::addColumn<int>("laidOutWidth");
        for (int windowState : {0, 1, 2}) {
            const QString state = u" in state %1"_s.arg(windowState);
            QTest::addRow("%s", qPrintable(u"1000 wide"_s + state))
                << 3000 << 1000 << windowState << 3000 << 3000;
            QTest::addRow("%s", qPrintable(u"2900 wide"_s + state))
                << 3000 << 2900 << windowState << 3000 << 3000;
            QTest::addRow("%s", qPrintable(u"2900 wide and 500 high"_s + state))
                << 500 << 2900 << windowState << 495 << 2895;
            QTest::addRow("%s", qPrintable(u"1000 wide and 400 high"_s + state))
                << 400 << 1000 << windowState << 495 << 1995;
            QTest::addRow("%s", qPrintable(u"9000 wide"_s + state))
                << 3000 << 9000 << windowState << 3000 << 9000;
        }
    }
    void theLayoutRuleSizesTheWindowAsItIsRead() {
        QFETCH(int, height);
        QFETCH(int, width);
        QFETCH(int, windowState);
        QFETCH(int, laidOutHeight);
        QFETCH(int, laidOutWidth);
        writeView(viewFile(geometryLines(height, width, 1500, 3000) +
                           QStringList{u"<ウィンドウ状態>,%1"_s.arg(windowState)}));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(restoreGeometryOf(w), QList<int>({laidOutHeight, laidOutWidth, 1500, 3000}));
        const QRect laidOut(200, 100, twipsToPixels(laidOutWidth), twipsToPixels(laidOutHeight));
        if (windowState == 0) {
            QVERIFY(showActive(w));
            QTRY_COMPARE(w.frameGeometry(), laidOut);
        }
        w.SaveViewSettings();
        QCOMPARE(fileLines(viewPath).mid(7, 4),
                 geometryLines(laidOutHeight, laidOutWidth, 1500, 3000));
    }

    // The two files that overflowed the toolkit's sums (the sanitizer build stops there):
    // the window opens with its title bar on a screen and keeps the file's marks.
    void filesThatOverflowedOpenTheWindowOnAScreen_data() {
        QTest::addColumn<QString>("fixture");
        QTest::addRow("top at the int limit") << u"view_window_top_int_max.inf"_s;
        QTest::addRow("the same among damaged lines") << u"view_window_top_int_max_fuzzed.inf"_s;
    }
    void filesThatOverflowedOpenTheWindowOnAScreen() {
        QFETCH(QString, fixture);
        QVERIFY(QFile::copy(testDataPath(fixture), viewPath));
        Session session(cardPath);
        frmCard &w = session.window;
        QVERIFY2(titleBarOnAScreen(w.frameGeometry()), qPrintable(describe(w.frameGeometry())));
        QVERIFY(showActive(w));
        QVERIFY2(titleBarOnAScreen(w.frameGeometry()), qPrintable(describe(w.frameGeometry())));
        const int capturedTop = restoreGeometryOf(w).at(2);
        QVERIFY2(capturedTop >= 0 && capturedTop < 1080 * 15,
                 qPrintable(QString::number(capturedTop)));
        w.SaveViewSettings();
        const QString top = savedPlace(viewPath).value(0);
        QVERIFY2(top.startsWith(u"<ウィンドウの位置（上）>,"_s), qPrintable(top));
        QVERIFY2(top.sliced(top.indexOf(u',') + 1).toInt() < 1080 * 15, qPrintable(top));
    }

    // A window wider than 16 bits of twips, standing beyond them: the capture the save
    // writes for a maximised window holds what fits.
    void capturesAreClampedTo16Bits() {
        writeView(viewFile(geometryLines(6000, 60000, 1500, 40000) +
                           QStringList{u"<ウィンドウ状態>,2"_s}));
        Session session(cardPath);
        QVERIFY(session.window.isMaximized());
        QCOMPARE(restoreGeometryOf(session.window),
                 QList<int>({throughPixels(6000), 32767, throughPixels(1500), 32767}));
        session.window.SaveViewSettings();
        QCOMPARE(fileLines(viewPath).mid(7, 4),
                 geometryLines(throughPixels(6000), 32767, throughPixels(1500), 32767));
    }

    // A file may give the window's state, fonts and colours on every line: the last line of
    // each is what the window shows.
    void theLastOfManyLinesIsTaken_data() {
        QTest::addColumn<QStringList>("pattern");
        QTest::addColumn<bool>("maximised");
        QTest::addColumn<QString>("textFont");
        QTest::addColumn<int>("listSize");
        QTest::addColumn<std::int32_t>("textBack");
        QTest::addRow("state, ending maximised")
            << QStringList{u"<ウィンドウ状態>,0"_s, u"<ウィンドウ状態>,2"_s} << true
            << u"ＭＳ Ｐゴシック"_s << 11 << 16777215;
        QTest::addRow("state, ending normal")
            << QStringList{u"<ウィンドウ状態>,2"_s, u"<ウィンドウ状態>,0"_s} << false
            << u"ＭＳ Ｐゴシック"_s << 11 << 16777215;
        QTest::addRow("fonts and colours")
            << QStringList{u"<テキスト文字フォント名>,ＭＳ 明朝"_s,
                           u"<リスト文字フォントサイズ>,20"_s,
                           u"<テキスト背景色>,255"_s,
                           u"<テキスト文字フォント名>,ＭＳ ゴシック"_s,
                           u"<リスト文字フォントサイズ>,9"_s,
                           u"<テキスト背景色>,65280"_s}
            << false << u"ＭＳ ゴシック"_s << 9 << 65280;
    }
    void theLastOfManyLinesIsTaken() {
        QFETCH(QStringList, pattern);
        QFETCH(bool, maximised);
        QFETCH(QString, textFont);
        QFETCH(int, listSize);
        QFETCH(std::int32_t, textBack);
        QStringList lines = geometryLines(6000, 9000, 450, 300);
        for (int i = 0; i < 1000; ++i)
            lines += pattern;
        writeView(viewFile(lines));
        Session session(cardPath);
        frmCard &w = session.window;
        QCOMPARE(w.isMaximized(), maximised);
        QCOMPARE(control<QTextEdit>(w, "Text1")->font().family(), textFont);
        QCOMPARE(control<CardGrid>(w, "fg")->font().pointSize(), listSize);
        QCOMPARE(colourValue(control<QTextEdit>(w, "Text1")->palette().color(QPalette::Base)),
                 textBack);
        QCOMPARE(restoreGeometryOf(w), QList<int>({throughPixels(6000), throughPixels(9000),
                                                   throughPixels(450), throughPixels(300)}));
    }

private:
    static QString describe(const QRect &r) {
        return u"%1,%2 %3 x %4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
};

MIPORA_TEST_MAIN(WindowGeometryTest)
#include "test_window_geometry.moc"
