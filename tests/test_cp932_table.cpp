// The table decoder against glibc's iconv, the table's source: every code of one and two bytes,
// codes in a row, the sample card files; and the separators it records on the way.
#include "support/iconv_reference.h"
#include "support/test_environment.h"

#include "platform/text_file.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <cerrno>

namespace {

QByteArray bytesOf(std::initializer_list<unsigned> values) {
    QByteArray bytes;
    for (unsigned value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

QString hexOf(QByteArrayView bytes) { return QString::fromLatin1(bytes.toByteArray().toHex(' ')); }

// Both decoders on one input; a line naming the bytes where they differ.
void compareWithIconv(QByteArrayView bytes, QStringList &differences) {
    const QString table = cp932::decode(bytes);
    const QString iconv = decodeWithIconv(bytes);
    if (table != iconv)
        differences << hexOf(bytes) + QStringLiteral(": table ") +
                           QString::fromLatin1(table.toUtf8().toHex(' ')) +
                           QStringLiteral(", iconv ") +
                           QString::fromLatin1(iconv.toUtf8().toHex(' '));
}

// The fixtures and the sample card files that come with the program.
QStringList cardFiles() {
    QStringList paths;
    for (const QString &folder :
         {testDataPath(QString()), testDataPath(QStringLiteral("../../カードデータ"))})
        for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.txt")}))
            paths << file.absoluteFilePath();
    return paths;
}

// The separators the decoder finds as it decodes `bytes` are those of the text it gives, which
// is the text it gives without them.
void compareSeparatorsFound(const QByteArray &bytes) {
    TextSeparators separators;
    const QString text = cp932::decode(bytes, separators);
    QCOMPARE(text, cp932::decode(bytes));
    const TextSeparators expected = findTextSeparators(text);
    QCOMPARE(separators.positions, expected.positions);
    QCOMPARE(separators.lineEnds, expected.lineEnds);
}

} // namespace

class Cp932TableTest : public QObject {
    Q_OBJECT

private slots:
    void everySingleByteDecodesAsIconv() {
        QStringList differences;
        for (unsigned byte = 0; byte < 256; ++byte)
            compareWithIconv(bytesOf({byte}), differences);
        QCOMPARE(differences, QStringList());
    }

    void everyPairDecodesAsIconv() {
        QStringList differences;
        for (unsigned first = 0; first < 256; ++first)
            for (unsigned second = 0; second < 256; ++second)
                compareWithIconv(bytesOf({first, second}), differences);
        QCOMPARE(differences, QStringList());
    }

    // Where a pair does not decode, decoding goes on at its second byte: every pair in a row,
    // so that each one starts where the one before left off.
    void pairsInARowDecodeAsIconv_data() {
        QTest::addColumn<QByteArray>("bytes");
        QByteArray pairs;
        for (unsigned first = 0; first < 256; ++first)
            for (unsigned second = 0; second < 256; ++second)
                pairs += bytesOf({first, second});
        QTest::addRow("every pair in order") << pairs;
        QTest::addRow("shifted by one byte") << QByteArray("a") + pairs;
        QTest::addRow("cut off after a lead byte") << pairs + bytesOf({0x93});
        QTest::addRow("lead bytes only") << bytesOf({0x81, 0x9F, 0xE0, 0xFC, 0x85, 0xEB});
    }
    void pairsInARowDecodeAsIconv() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp932::decode(bytes), decodeWithIconv(bytes));
    }

    // iconv has no character for these bytes; the system code page's own table does.
    void decodesTheSystemCodePageBytes_data() {
        QTest::addColumn<unsigned>("byte");
        QTest::addColumn<QChar>("character");
        QTest::addRow("80") << 0x80u << QChar(0x0080);
        QTest::addRow("A0") << 0xA0u << QChar(0xF8F0);
        QTest::addRow("FD") << 0xFDu << QChar(0xF8F1);
        QTest::addRow("FE") << 0xFEu << QChar(0xF8F2);
        QTest::addRow("FF") << 0xFFu << QChar(0xF8F3);
    }
    void decodesTheSystemCodePageBytes() {
        QFETCH(unsigned, byte);
        QFETCH(QChar, character);
        iconv_t handle = iconv_open("UTF-16LE", "CP932");
        QByteArray in = bytesOf({byte});
        char *inPointer = in.data();
        size_t inLeft = 1;
        char16_t out[2];
        char *outPointer = reinterpret_cast<char *>(out);
        size_t outLeft = sizeof(out);
        const size_t converted = iconv(handle, &inPointer, &inLeft, &outPointer, &outLeft);
        const int error = errno;
        iconv_close(handle);
        QCOMPARE(converted, static_cast<size_t>(-1));
        QCOMPARE(error, EILSEQ);

        QCOMPARE(cp932::decode(in), QString(character));
        QCOMPARE(cp932::decode(QByteArray("a") + in + "b"), u'a' + QString(character) + u'b');
    }

    void samplesDecodeAsIconv_data() {
        QTest::addColumn<QString>("path");
        for (const QString &path : cardFiles())
            QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << path;
    }
    void samplesDecodeAsIconv() {
        QFETCH(QString, path);
        const QByteArray bytes = bytesOf(path);
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(cp932::decode(bytes), decodeWithIconv(bytes));
    }

    // ASCII runs of every length, and what follows them, wherever it falls against the bytes
    // the decoder takes at once.
    void asciiRunsAroundWordsDecodeAsIconv_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray kanji = bytesOf({0x93, 0xFA});      // 日
        const QByteArray asciiTrail = bytesOf({0x83, 0x41}); // ア: its trail byte is 'A'
        const QByteArray lastTrail = bytesOf({0x81, 0x7E});  // ×: the last ASCII trail
        const QByteArray badPair = bytesOf({0x81, 0x2C});    // a lead byte before a comma
        for (int run = 0; run <= 17; ++run) {
            const QByteArray ascii(run, 'a');
            QTest::addRow("%d ASCII bytes alone", run) << ascii;
            QTest::addRow("%d ASCII bytes, then a pair", run) << ascii + kanji + "b";
            QTest::addRow("%d ASCII bytes, then a pair whose trail is ASCII", run)
                << ascii + asciiTrail + "bcdefghij";
            QTest::addRow("%d ASCII bytes, then the trail 7E", run)
                << ascii + lastTrail + QByteArray(9, 'c');
            QTest::addRow("%d ASCII bytes, then a lead byte and a comma", run)
                << ascii + badPair + ",\r\n" + QByteArray(8, 'd');
            QTest::addRow("%d ASCII bytes, then a lead byte at the end", run)
                << ascii + bytesOf({0x93});
            QTest::addRow("%d ASCII bytes, then a byte alone", run)
                << ascii + bytesOf({0xB1}) + QByteArray(8, 'e');
            QTest::addRow("%d ASCII bytes between separators", run)
                << "," + ascii + "\r" + ascii + "\n" + ascii + ",";
            QTest::addRow("%d ASCII bytes, then CR, pairs and LF", run)
                << ascii + "\r" + kanji + "\n" + kanji;
        }
        // A lone ASCII byte between characters of two bytes is taken by itself.
        QTest::addRow("commas between pairs") << kanji + "," + kanji + "," + asciiTrail;
        QTest::addRow("CR LF between pairs") << kanji + "\r\n" + kanji + "\n" + kanji + "\r";
        QTest::addRow("a lone byte, then a lead byte at the end") << kanji + "," + bytesOf({0x93});
        // Every byte from 0x80 on at the end of a word, the next byte 'A' beginning the next.
        for (unsigned byte = 0x80; byte < 0x100; ++byte)
            QTest::addRow("byte %02X at a word's end", byte)
                << QByteArray(7, 'x') + bytesOf({byte}) + "A" + QByteArray(8, 'y');
    }
    void asciiRunsAroundWordsDecodeAsIconv() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp932::decode(bytes), decodeWithIconv(bytes));
        compareSeparatorsFound(bytes);
    }

    // The decoder takes 32 bytes at once where it can, and finds the lead bytes among them from
    // runs of bytes that could be one: each such text at every place against those blocks, so
    // that its pairs and bad bytes fall across a block's end, at its start and within it.
    void textsAcrossBlocksDecodeAsIconv_data() {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray leadTrail = bytesOf({0x88, 0x9F}); // 亜: its trail could lead too
        const QByteArray kana = bytesOf({0x82, 0xA0});      // あ
        const QByteArray badPair = bytesOf({0x81, 0x2C});   // a lead byte before a comma
        const QByteArray texts[] = {
            leadTrail + leadTrail + leadTrail + "," + kana + "\r\n",
            QByteArray("a") + leadTrail + leadTrail + bytesOf({0x88}) + kana,
            badPair + leadTrail + "\r\n" + badPair + bytesOf({0xB1, 0x81, 0x40}),
            bytesOf({0xE0, 0xE0, 0xE0, 0xE0, 0xE0}) + "\n" + bytesOf({0xFC, 0xFC, 0xFC}) + ",",
            bytesOf({0x81, 0x7F, 0x81, 0x80, 0xFD, 0x81, 0xFD}) + "\r" + leadTrail,
        };
        for (size_t text = 0; text < std::size(texts); ++text)
            for (int shift = 0; shift <= 66; ++shift) {
                const QByteArray bytes = QByteArray(shift, 'x') + texts[text];
                QTest::addRow("text %zu after %d bytes", text, shift) << bytes;
                QTest::addRow("text %zu after %d bytes, then more", text, shift)
                    << bytes + bytes + QByteArray(40, 'y');
            }
    }
    void textsAcrossBlocksDecodeAsIconv() {
        QFETCH(QByteArray, bytes);
        QCOMPARE(cp932::decode(bytes), decodeWithIconv(bytes));
        compareSeparatorsFound(bytes);
    }

    // The separators found while decoding are those of the decoded text, wherever they fall among
    // the blocks the decoder takes at once.
    void recordsTheSeparatorsOfTheText_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("no separators") << QByteArray("abc");
        QTest::addRow("CR LF, CR and LF") << QByteArray("a,b\r\nc\rd\ne");
        QTest::addRow("LF first, CR last") << QByteArray("\n,\r");
        QTest::addRow("LF then CR") << QByteArray("\n\r\n\r");
        QTest::addRow("kanji between commas")
            << bytesOf({0x93, 0xFA, 0x2C, 0x96, 0x7B, 0x0D, 0x0A});
        QTest::addRow("lead byte before CR LF") << bytesOf({0x61, 0x81, 0x0D, 0x0A, 0x2C});
        QTest::addRow("lead byte before a comma") << bytesOf({0x82, 0x2C, 0x82, 0xA0});
        QTest::addRow("katakana and commas") << bytesOf({0xB1, 0x2C, 0xB2, 0x2C, 0x2C});
        for (int shift = 0; shift <= 33; ++shift) {
            const QByteArray separating = QByteArray("a,b\r\n\r\n") + bytesOf({0x93, 0xFA}) +
                                          ",\n" + QByteArray(20, 'y') + "\r" + "\n,";
            QTest::addRow("separators after %d bytes", shift)
                << QByteArray(shift, 'x') + separating;
            QTest::addRow("CR and LF %d bytes apart", shift)
                << QByteArray(shift, 'x') + "\r" + QByteArray(shift, ',') + "\n";
        }
        for (const QString &path : cardFiles())
            QTest::addRow("%s", qPrintable(QFileInfo(path).fileName())) << bytesOf(path);
    }
    void recordsTheSeparatorsOfTheText() {
        QFETCH(QByteArray, bytes);
        compareSeparatorsFound(bytes);
    }
};

MIPORA_RULES_TEST_MAIN(Cp932TableTest)
#include "test_cp932_table.moc"
