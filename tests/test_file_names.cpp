#include "support/test_environment.h"

#include "platform/file_names.h"

#include <QCoreApplication>
#include <QTest>

#include <initializer_list>

namespace {
QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

// The characters that stand for bytes kept as they are.
QString kept(std::initializer_list<unsigned char> bytes) {
    QString name;
    for (const unsigned char byte : bytes)
        name += QChar(0xDC00 + byte);
    return name;
}
} // namespace

// File names as the system has them: bytes that need not be UTF-8.
class FileNamesTest : public QObject {
    Q_OBJECT

private slots:
    void everyNameKeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("name");
        QTest::addRow("ASCII") << QByteArray("/cards/words.txt")
                               << QStringLiteral("/cards/words.txt");
        QTest::addRow("UTF-8") << QStringLiteral("単語𠀋.txt").toUtf8()
                               << QStringLiteral("単語𠀋.txt");
        // "テスト" in code page 932: every byte that is no UTF-8 stands for itself.
        QTest::addRow("code page 932")
            << hex("8365 8358 8367 2E747874")
            << kept({0x83}) + QStringLiteral("e") + kept({0x83}) + QStringLiteral("X") +
                   kept({0x83}) + QStringLiteral("g.txt");
        QTest::addRow("code page 932 beside UTF-8")
            << QStringLiteral("単語/").toUtf8() + hex("93FA")
            << QStringLiteral("単語/") + kept({0x93, 0xFA});
        QTest::addRow("bytes 80 and FF") << hex("80 FF") << kept({0x80, 0xFF});
        QTest::addRow("overlong form") << hex("C0AF") << kept({0xC0, 0xAF});
        QTest::addRow("surrogate in UTF-8 form") << hex("EDA080") << kept({0xED, 0xA0, 0x80});
        QTest::addRow("cut off at the end")
            << hex("61 E697") << QStringLiteral("a") + kept({0xE6, 0x97});
        QTest::addRow("beyond U+10FFFF") << hex("F4908080") << kept({0xF4, 0x90, 0x80, 0x80});
        // A valid character whose second unit is in the range the bytes are kept in.
        QTest::addRow("U+10080 beside a kept byte")
            << hex("F0908280 80") << QStringLiteral("\U00010080") + kept({0x80});
    }
    void everyNameKeepsItsBytes() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, name);
        QCOMPARE(decodeFileName(bytes), name);
        QCOMPARE(encodeFileName(name), bytes);
    }
};

MIPORA_RULES_TEST_MAIN(FileNamesTest)
#include "test_file_names.moc"
