/*
 * Checks two conversions to Qt's units: twips to pixels, and colours held as one integer to QColor
 * and back.
 */
#include "support/test_environment.h"

#include "platform/units.h"

#include <QApplication>
#include <QScreen>
#include <QTest>

class UnitsTest : public QObject {
    Q_OBJECT

private slots:
    void theScreenResolutionIsUsedByDefault() {
        // An inch is 1440 twips, so 14400 twips are 10 inches: 960 pixels at 96 dots per inch.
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
        // Red is the low byte and blue the third, so three different bytes reveal a swap that
        // white or black would hide.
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
