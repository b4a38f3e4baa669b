/*
 * Checks the conversions between twips, 1440 to the inch, and pixels at a given resolution. Each
 * data function fills the rows that the test of the same name then runs through. Exact pairs are
 * checked in both directions; pairs that round or reach the limits of an int are checked one way,
 * as the lost part cannot be got back.
 */
#include "support/test_environment.h"

#include "platform/twips.h"

#include <QTest>

#include <limits>

// Twips and pixels at a given resolution, as the window's geometry and the view file use them.
class TwipsTest : public QObject {
    Q_OBJECT

private slots:
    void twipsAndPixels_data() {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");

        // Every pair here must divide evenly, as it is converted both ways: 2000 * 144 / 1440 =
        // 200.
        QTest::addRow("an inch at 96") << 96.0 << 1440 << 96;
        QTest::addRow("an inch at 144") << 144.0 << 1440 << 144;
        QTest::addRow("one pixel at 96") << 96.0 << 15 << 1;
        QTest::addRow("one pixel at 144") << 144.0 << 10 << 1;
        QTest::addRow("list panel at 144") << 144.0 << 2000 << 200;
        QTest::addRow("zero") << 96.0 << 0 << 0;
        QTest::addRow("left of the screen") << 96.0 << -1440 << -96;
    }

    void twipsAndPixels() {
        QFETCH(double, dotsPerInch);
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips, dotsPerInch), pixels);
        QCOMPARE(pixelsToTwips(pixels, dotsPerInch), twips);
    }

    void twipsRoundToTheNearestPixel_data() {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");

        // 1900 twips are 126.67 pixels, 2000 are 133.33.
        QTest::addRow("up") << 96.0 << 1900 << 127;
        QTest::addRow("down") << 96.0 << 2000 << 133;
        // Half a pixel at 96 is 7.5 twips: 7 give 0.47 of a pixel, 8 give 0.53.
        QTest::addRow("below half a pixel") << 96.0 << 7 << 0;
        QTest::addRow("above half a pixel") << 96.0 << 8 << 1;
    }

    void twipsRoundToTheNearestPixel() {
        QFETCH(double, dotsPerInch);
        QFETCH(int, twips);
        QFETCH(int, pixels);
        // No way back here: 127 pixels at 96 are 1905 twips, not 1900.
        QCOMPARE(twipsToPixels(twips, dotsPerInch), pixels);
    }

    void pixelsRoundToTheNearestTwip() {
        // One pixel is 16.94 twips at 85 dots per inch and 14.4 at 100.
        QCOMPARE(pixelsToTwips(1, 85.0), 17);
        QCOMPARE(pixelsToTwips(1, 100.0), 14);
    }

    void valuesBeyondAnIntAreHeldToIt_data() {
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels"); // at 2880 dots per inch, two pixels a twip

        constexpr int most = std::numeric_limits<int>::max();
        constexpr int least = std::numeric_limits<int>::min();
        // Doubled, both limits leave the range of an int; the result stays at the limit and does
        // not wrap round.
        QTest::addRow("the largest int") << most << most;
        QTest::addRow("the smallest int") << least << least;
        // The largest int is odd, so its half drops the remainder: 1073741823 twips double to
        // 2147483646.
        QTest::addRow("just within") << most / 2 << most - 1;
    }
    void valuesBeyondAnIntAreHeldToIt() {
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips, 2880.0), pixels);
    }
};

MIPORA_RULES_TEST_MAIN(TwipsTest)
#include "test_twips.moc"
