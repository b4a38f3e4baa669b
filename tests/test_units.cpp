#include "support/test_environment.h"

#include "platform/units.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class UnitsTest : public QObject {
    Q_OBJECT

private slots:
    void twipsAndPixels_data() {
        QTest::addColumn<double>("dotsPerInch");
        QTest::addColumn<int>("twips");
        QTest::addColumn<int>("pixels");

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
        QTest::addRow("below half a pixel") << 96.0 << 7 << 0;
        QTest::addRow("above half a pixel") << 96.0 << 8 << 1;
    }

    void twipsRoundToTheNearestPixel() {
        QFETCH(double, dotsPerInch);
        QFETCH(int, twips);
        QFETCH(int, pixels);
        QCOMPARE(twipsToPixels(twips, dotsPerInch), pixels);
    }

    void pixelsRoundToTheNearestTwip() {
        // One pixel is 16.94 twips at 85 dots per inch and 14.4 at 100.
        QCOMPARE(pixelsToTwips(1, 85.0), 17);
        QCOMPARE(pixelsToTwips(1, 100.0), 14);
    }

    void theScreenResolutionIsUsedByDefault() {
        const double dotsPerInch = QGuiApplication::primaryScreen()->logicalDotsPerInch();
        QCOMPARE(twipsToPixels(14400), qRound(10 * dotsPerInch));
    }

    void colourValues_data() {
        QTest::addColumn<int>("value");
        QTest::addColumn<QColor>("colour");

        QTest::addRow("white") << 16777215 << QColor(255, 255, 255);
        QTest::addRow("yellow") << 65535 << QColor(255, 255, 0);
        QTest::addRow("green") << 65280 << QColor(0, 255, 0);
        QTest::addRow("red") << 255 << QColor(255, 0, 0);
        QTest::addRow("blue") << 16711680 << QColor(0, 0, 255);
        QTest::addRow("black") << 0 << QColor(0, 0, 0);
        QTest::addRow("every byte its own") << 0x123456 << QColor(0x56, 0x34, 0x12);
    }

    void colourValues() {
        QFETCH(int, value);
        QFETCH(QColor, colour);
        QCOMPARE(colourFromValue(value), colour);
        QCOMPARE(colourValue(colour), value);
        QCOMPARE(colourValue(colourFromValue(value)), value);
    }
};

MIPORA_TEST_MAIN(UnitsTest)
#include "test_units.moc"
