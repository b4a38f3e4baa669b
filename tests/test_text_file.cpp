/*
 * Checks how text gets from bytes to lines and back: code page 932 and UTF-8 conversion, the
 * choice between them, line splitting, reading of regular files and complete writing. The tests
 * are tables of bytes and text, with bytes written in hex so that the encoding of the source plays
 * no part in them. The conversions are tested alone first and then chained, so that encoded lines
 * are written, decoded and split back into the same lines. The file tests share one temporary
 * folder.
 */
#include "support/limited_device.h"
#include "support/test_environment.h"

#include "platform/text_file.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTest>

#include <sys/stat.h>

namespace {

// fromHex skips characters that are not hex digits, so the spaces in the tables only group the
// bytes, mostly by character.
QByteArray hex(const char *digits) { return QByteArray::fromHex(digits); }

QByteArray utf8Mark() { return hex("EF BB BF"); }

// splitLines returns views into the text it was given. Copies are made here for the comparison,
// and the text has to live until then.
QStringList toStrings(const QList<QStringView> &views) {
    QStringList strings;
    for (QStringView view : views)
        strings << view.toString();
    return strings;
}

} // namespace

// The folder lasts for the whole run and is removed with the object. File names are used again
// from one data row to the next, which is why links and pipes are removed before they are made.
class TextFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void decodesCodePage932_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QByteArray() << QString();
        QTest::addRow("ASCII with CR LF") << QByteArray("a,b\r\nc") << QStringLiteral("a,b\r\nc");
        // Other Shift_JIS tables read 0x5C as a yen sign and 0x7E as an overline. Here both stay
        // ASCII, so backslashes and tildes survive.
        QTest::addRow("0x5C is a backslash") << hex("5C") << QStringLiteral("\\");
        QTest::addRow("0x7E is a tilde") << hex("7E") << QStringLiteral("~");
        // The JIS mapping gives 0x8160 as the wave dash, U+301C. The two look alike, and the
        // encoder has to agree with the choice made here.
        QTest::addRow("0x8160 is the full-width tilde") << hex("8160") << QStringLiteral("\uFF5E");
        QTest::addRow("0x815C is the horizontal bar") << hex("815C") << QStringLiteral("\u2015");
        QTest::addRow("NEC row 13") << hex("8740") << QStringLiteral("\u2460");
        QTest::addRow("IBM extension") << hex("FA40") << QStringLiteral("\u2170");
        QTest::addRow("NEC-selected IBM extension") << hex("ED40") << QStringLiteral("\u7E8A");
        QTest::addRow("user-defined area") << hex("F040") << QStringLiteral("\uE000");
        QTest::addRow("half-width katakana")
            << hex("A1 B1 DF") << QStringLiteral("\uFF61\uFF71\uFF9F");
        QTest::addRow("kanji and kana") << hex("93FA 967B 82A0") << QStringLiteral("日本あ");
        QTest::addRow("NUL byte") << hex("61 00 62") << QStringLiteral("a") + QChar(0) + u'b';
        // On its own 0x80 is a character too, but after a lead byte it is the second half of a
        // pair.
        QTest::addRow("0x80 as a trail byte") << hex("8180") << QStringLiteral("\u00F7");
        QTest::addRow("0xA0 as a trail byte") << hex("81A0") << QStringLiteral("\u25A1");
        // 0x20 cannot be a trail byte, so only the lead byte is replaced. The space is read again
        // as a character of its own.
        QTest::addRow("lead byte before a space") << hex("81 20 78") << QStringLiteral("\uFFFD x");
        // 0x40 may be a trail byte, but the pair has no character. Again only 0x85 is lost, and
        // 0x40 comes out as "@".
        QTest::addRow("unassigned row") << hex("8540 93FA") << QStringLiteral("\uFFFD@日");
        QTest::addRow("lead byte cut off at the end")
            << hex("61 62 82") << QStringLiteral("ab\uFFFD");
        // After each bad lead byte the decoder must be back in step. 81 20 gives a replacement and
        // a space, 82D7 still reads as べ, 85 40 gives a replacement and "@", and 82E9 still reads
        // as る.
        QTest::addRow("bad bytes between good ones")
            << hex("9048 8120 82D7 8540 82E9") << QStringLiteral("食\uFFFD べ\uFFFD@る");
        QTest::addRow("single bytes beyond iconv's table between good ones")
            << hex("9048 80 82D7 FF 82E9") << QStringLiteral("食\u0080べ\uF8F3る");
    }
    void decodesCodePage932() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(cp932::decode(bytes), text);
    }

    void encodesCodePage932_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QString() << QByteArray();
        QTest::addRow("ASCII") << QStringLiteral("a,b\r\n") << QByteArray("a,b\r\n");
        QTest::addRow("backslash") << QStringLiteral("\\") << hex("5C");
        QTest::addRow("full-width tilde") << QStringLiteral("\uFF5E") << hex("8160");
        QTest::addRow("circled one") << QStringLiteral("\u2460") << hex("8740");
        QTest::addRow("kanji and kana") << QStringLiteral("日本あ") << hex("93FA 967B 82A0");
        QTest::addRow("half-width katakana") << QStringLiteral("\uFF71") << hex("B1");
    }
    void encodesCodePage932() {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const std::optional<QByteArray> encoded = cp932::encode(text);
        // QVERIFY leaves the function when it fails, so the value is not read from an empty
        // optional.
        QVERIFY(encoded);
        QCOMPARE(*encoded, bytes);
    }

    // Microsoft's table gives these single bytes characters, glibc's iconv none: they read as
    // those characters, alone and inside text, and are written back as the same bytes.
    void singleBytesBeyondIconvsTableRoundTrip_data() {
        QTest::addColumn<QByteArray>("byte");
        QTest::addColumn<QString>("character");
        QTest::addRow("0x80") << hex("80") << QStringLiteral("\u0080");
        QTest::addRow("0xA0") << hex("A0") << QStringLiteral("\uF8F0");
        QTest::addRow("0xFD") << hex("FD") << QStringLiteral("\uF8F1");
        QTest::addRow("0xFE") << hex("FE") << QStringLiteral("\uF8F2");
        QTest::addRow("0xFF") << hex("FF") << QStringLiteral("\uF8F3");
    }
    void singleBytesBeyondIconvsTableRoundTrip() {
        QFETCH(QByteArray, byte);
        QFETCH(QString, character);
        QCOMPARE(cp932::decode(byte), character);
        QCOMPARE(cp932::encode(character), std::optional<QByteArray>(byte));
        // The byte stands twice, right after a complete pair and before "a". Were it taken for a
        // lead byte, it would swallow the byte behind it; 0x80, which can be a trail byte, must
        // not be joined to the one before it either.
        const QByteArray inText = hex("93FA") + byte + byte + "a" + hex("B1");
        const QString text = u'日' + character + character + u'a' + QChar(0xFF71);
        QCOMPARE(cp932::decode(inText), text);
        QCOMPARE(cp932::encode(text), std::optional<QByteArray>(inText));
    }

    // A text that would not read back as the same characters has no code page 932 form:
    // writing it so would change what the user set.
    void refusesTextWithoutCodePage932Form_data() {
        QTest::addColumn<QString>("text");
        QTest::addRow("accented letter") << QStringLiteral("caf\u00E9");
        QTest::addRow("hangul") << QStringLiteral("\uD55C");
        // The "a" alone could be encoded. One character without a form refuses the whole text, so
        // no partial result comes back.
        QTest::addRow("emoji after ASCII") << QStringLiteral("a\U0001F600");
        QTest::addRow("lone surrogate") << QString(QChar(0xD800));
        // The nearest bytes, 0x8160, would read back as U+FF5E, a different character.
        QTest::addRow("wave dash") << QStringLiteral("\u301C");
        // The yen sign and the overline resemble what 0x5C and 0x7E are in other tables. Written
        // so, they would come back as a backslash and a tilde.
        QTest::addRow("yen sign") << QStringLiteral("\u00A5");
        QTest::addRow("overline") << QStringLiteral("\u203E");
        // 0x815C reads as U+2015, so an em dash written with it would not return as itself. The
        // signs in the rows below have look-alikes in the table in the same way.
        QTest::addRow("em dash") << QStringLiteral("\u2014");
        QTest::addRow("minus sign") << QStringLiteral("\u2212");
        QTest::addRow("double vertical line") << QStringLiteral("\u2016");
        QTest::addRow("not sign") << QStringLiteral("\u00AC");
    }
    void refusesTextWithoutCodePage932Form() {
        QFETCH(QString, text);
        QCOMPARE(cp932::encode(text), std::nullopt);
    }

    void encodeThenDecodeGivesTheText_data() {
        QTest::addColumn<QString>("text");
        QTest::addRow("IBM extension") << QStringLiteral("\u2170\u2171");
        // The table holds each of these characters at more than one place. Going from text to
        // bytes and back works whichever place the encoder picks, while a round trip from bytes
        // would not.
        QTest::addRow("NEC and IBM duplicates") << QStringLiteral("\u2252\u2261\u222B\u2235");
        QTest::addRow("mixed") << QStringLiteral("el gato,,猫,ﾈｺ,～①\\");
    }
    void encodeThenDecodeGivesTheText() {
        QFETCH(QString, text);
        const std::optional<QByteArray> bytes = cp932::encode(text);
        QVERIFY(bytes);
        QCOMPARE(cp932::decode(*bytes), text);
    }

    // Without a byte-order mark, valid UTF-8 is UTF-8 only when it holds a sequence of three
    // or more bytes or when its two-byte sequences are all within U+00A0..U+017F.
    void decodesByDetection_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("mark") << utf8Mark() + hex("E697A5") << QStringLiteral("日");
        QTest::addRow("mark alone") << utf8Mark() << QString();
        // The mark settles the encoding: 0xFF becomes a replacement character, and the text is not
        // tried again as code page 932.
        QTest::addRow("mark, then invalid UTF-8")
            << utf8Mark() + hex("61 FF") << QStringLiteral("a\uFFFD");
        QTest::addRow("mark, then a Latin pair outside the range")
            << utf8Mark() + hex("C8BA") << QStringLiteral("\u023A");
        // C8 BA is also valid UTF-8 for U+023A. That lies above U+017F and is a two-byte sequence,
        // so without a mark the bytes are read as two half-width katakana.
        QTest::addRow("half-width katakana pair in code page 932")
            << QByteArray("\xC8\xBA,cat") << QStringLiteral("ﾈｺ,cat");
        QTest::addRow("half-width katakana pairs in code page 932")
            << hex("CABC 2C D0BF") << QStringLiteral("ﾊｼ,ﾐｿ");
        // 0xB6 cannot begin a UTF-8 sequence, so this text fails as UTF-8 before any range is
        // looked at.
        QTest::addRow("half-width katakana that is no UTF-8")
            << hex("B6DE 2C C8BA") << QStringLiteral("ｶﾞ,ﾈｺ");
        QTest::addRow("Spanish accents in UTF-8") << QStringLiteral("¿Qué?,niño,¡Olé!,año").toUtf8()
                                                  << QStringLiteral("¿Qué?,niño,¡Olé!,año");
        QTest::addRow("first and last of the Latin range")
            << hex("C2A0 C5BF") << QStringLiteral("\u00A0\u017F");
        // A trail byte below 0xA1 is no half-width katakana: such text is UTF-8 alone.
        QTest::addRow("just below the Latin range") << hex("C29F") << QStringLiteral("\u009F");
        QTest::addRow("just above the Latin range") << hex("C680") << QStringLiteral("\u0180");
        // One trail byte below 0xA1 is enough for the whole text: C2 A1 could be katakana, but
        // 0x9F in the second pair could not.
        QTest::addRow("just below the Latin range, katakana bytes")
            << hex("C2A1 C29F") << QStringLiteral("\u00A1\u009F");
        // The first letter, U+0441, is D1 81 in UTF-8, and its trail byte 0x81 is below 0xA1. That
        // alone keeps the text from being read as katakana, although its other letters are outside
        // the Latin range.
        QTest::addRow("Cyrillic") << QStringLiteral("собака,dog").toUtf8()
                                  << QStringLiteral("собака,dog");
        QTest::addRow("Ukrainian")
            << QStringLiteral("їжак,hedgehog").toUtf8() << QStringLiteral("їжак,hedgehog");
        QTest::addRow("Greek") << QStringLiteral("σκύλος,dog").toUtf8()
                               << QStringLiteral("σκύλος,dog");
        QTest::addRow("Hebrew") << QStringLiteral("כלב,dog").toUtf8() << QStringLiteral("כלב,dog");
        QTest::addRow("Arabic") << QStringLiteral("كلب,dog").toUtf8() << QStringLiteral("كلب,dog");
        // The letters are CE B1, CE B2 and CE B3. All trail bytes are 0xA1 or above and the
        // characters are outside the Latin range, so nothing speaks for UTF-8, unlike the Greek
        // word above with its CF 83.
        QTest::addRow("Greek of katakana bytes alone is code page 932")
            << QStringLiteral("αβγ").toUtf8() << QStringLiteral("ﾎｱﾎｲﾎｳ");
        QTest::addRow("half-width katakana pair that reads as Latin")
            << hex("C3BD") << QStringLiteral("\u00FD");
        // C3 BD alone would read as U+00FD, as in the row before. C8 BA beside it is outside the
        // Latin range, and since the text has one encoding, both pairs become katakana.
        QTest::addRow("mixed: katakana pairs, one outside the Latin range")
            << hex("C8BA 2C C3BD") << QStringLiteral("ﾈｺ,ﾃｽ");
        QTest::addRow("mixed: Cyrillic beside half-width katakana bytes")
            << QStringLiteral("ﾃｽ,собака").toUtf8() << QStringLiteral("ﾃｽ,собака");
        QTest::addRow("Japanese in UTF-8")
            << QStringLiteral("猫,ねこ,ﾈｺ").toUtf8() << QStringLiteral("猫,ねこ,ﾈｺ");
        QTest::addRow("four-byte sequence") << hex("F09F9880") << QStringLiteral("\U0001F600");
        // C8 BA alone reads as katakana. The three-byte sequence E7 8C AB next to it makes the
        // whole text UTF-8.
        QTest::addRow("mixed: a Latin pair outside the range beside Japanese")
            << hex("C8BA E78CAB") << QStringLiteral("\u023A猫");
        QTest::addRow("mixed: accents and Cyrillic without Japanese")
            << hex("C3A9 2C D0B4") << QStringLiteral("ﾃｩ,ﾐｴ");
        QTest::addRow("Japanese in code page 932") << hex("93FA 967B") << QStringLiteral("日本");
        QTest::addRow("pure ASCII") << QByteArray("a\\b~,c") << QStringLiteral("a\\b~,c");
        // C0 AF would be a slash in a form longer than needed, which UTF-8 forbids. The bytes then
        // fall to code page 932, where each is a half-width katakana.
        QTest::addRow("overlong form is not UTF-8")
            << hex("C0AF") << QStringLiteral("\uFF80\uFF6F");
        // ED A0 80 would be U+D800. As code page 932 the first two bytes form one character and
        // 0x80 stands alone.
        QTest::addRow("surrogate is not UTF-8") << hex("EDA0 80") << QStringLiteral("\u605D\u0080");
        QTest::addRow("cut-off UTF-8 is not UTF-8") << hex("61 E697") << QStringLiteral("a\u8B4C");
    }
    void decodesByDetection() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes), text);
    }

    // CR LF, a lone CR and a lone LF each end a line.
    void splitsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("empty") << QString() << QStringList();
        QTest::addRow("one line") << QStringLiteral("a") << QStringList{QStringLiteral("a")};
        QTest::addRow("CR LF") << QStringLiteral("a\r\nb")
                               << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::addRow("lone CR") << QStringLiteral("a\rb")
                                 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::addRow("lone LF") << QStringLiteral("a\nb")
                                 << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // A line end closes the line before it and opens no new one, so there is no empty string
        // at the end of the list.
        QTest::addRow("trailing CR LF") << QStringLiteral("a\r\nb\r\n")
                                        << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::addRow("trailing LF") << QStringLiteral("a\n") << QStringList{QStringLiteral("a")};
        // The ends are CR LF, CR LF and a lone CR. The first closes "a", and each of the other two
        // closes an empty line.
        QTest::addRow("empty lines in the middle")
            << QStringLiteral("a\r\n\r\n\rb")
            << QStringList{QStringLiteral("a"), QString(), QString(), QStringLiteral("b")};
        QTest::addRow("empty LF lines")
            << QStringLiteral("a\n\nb")
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        // One line end gives one empty line, whereas an empty text gives no line.
        QTest::addRow("only a line end") << QStringLiteral("\r\n") << QStringList{QString()};
        QTest::addRow("empty last line before the end")
            << QStringLiteral("a\r\n\r\n") << QStringList{QStringLiteral("a"), QString()};
        // Only CR followed by LF counts as a pair. In the opposite order each ends a line, which
        // leaves an empty one between them.
        QTest::addRow("LF then CR is two line ends")
            << QStringLiteral("a\n\rb")
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::addRow("LF before CR LF")
            << QStringLiteral("a\n\r\nb")
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::addRow("mixed") << QStringLiteral("a\r\nb\rc\nd")
                               << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                              QStringLiteral("c"), QStringLiteral("d")};
    }
    void splitsLines() {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(toStrings(splitLines(text)), lines);
    }

    void readsRegularFileBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        // A NUL, mixed line ends and a byte-order mark must all arrive unchanged, since reading
        // does no conversion.
        QTest::addRow("binary") << hex("00 0D 0A 0D FF 8160 EFBBBF");
    }
    void readsRegularFileBytes() {
        QFETCH(QByteArray, bytes);
        const QString path = writeFile(folder, QStringLiteral("bytes.txt"), bytes);
        const std::optional<QByteArray> read = readFileBytes(path);
        QVERIFY(read);
        QCOMPARE(*read, bytes);

        const QString link = folder.filePath(QStringLiteral("link.txt"));
        // The function runs once for each data row, and QFile::link fails if the name is taken. A
        // link to a regular file has to be followed and give the same bytes.
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        QCOMPARE(readFileBytes(link), read);
    }

    // A file larger than asked for is not read; one of exactly that size is.
    void readsAFileOfAtMostTheSizeAskedFor_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<qint64>("largest");
        QTest::addColumn<bool>("tooLarge");
        QTest::addRow("empty, none asked for") << qint64{0} << qint64{0} << false;
        QTest::addRow("one byte, none asked for") << qint64{1} << qint64{0} << true;
        QTest::addRow("as large as asked for") << qint64{10'000} << qint64{10'000} << false;
        QTest::addRow("a byte larger") << qint64{10'001} << qint64{10'000} << true;
        // The size is beyond a signed 32-bit number, which would show a narrowing of it. No data
        // is written, so the file can take up hardly any disk space.
        QTest::addRow("2^31 bytes, sparse") << (qint64{1} << 31) << qint64{1'000'000} << true;
    }
    void readsAFileOfAtMostTheSizeAskedFor() {
        QFETCH(qint64, size);
        QFETCH(qint64, largest);
        QFETCH(bool, tooLarge);
        const QString path = folder.filePath(QStringLiteral("sized.txt"));
        QFile file(path);
        // All rows use the same name; truncating first makes sure nothing of the previous row's
        // file remains.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.resize(size));
        file.close();
        const FileBytes read = readFileBytes(path, largest);
        QCOMPARE(read.tooLarge, tooLarge);
        // Bytes are there exactly when the file was not too large. An empty file with a limit of 0
        // therefore has bytes, of size 0, and is no failure.
        QCOMPARE(read.bytes.has_value(), !tooLarge);
        if (read.bytes)
            QCOMPARE(read.bytes->size(), size);
    }

    // A pipe without a writer would block a plain open; none of these may hang or read.
    void refusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing") << folder.filePath(QStringLiteral("missing.txt"));
        QTest::addRow("empty path") << QString();

        const QString subfolder = folder.filePath(QStringLiteral("folder.txt"));
        // The name ends like a text file's, so a folder has to be recognised by its kind and not
        // by its name.
        QDir().mkpath(subfolder);
        QTest::addRow("folder") << subfolder;

        const QString fifo = folder.filePath(QStringLiteral("pipe.txt"));
        QFile::remove(fifo);
        // Without the pipe this row would only repeat the one for a missing file, so the run ends
        // here instead of passing for the wrong reason.
        if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            qFatal("cannot make a pipe");
        QTest::addRow("pipe") << fifo;

        // This path opens and reads as empty. Only a look at the kind of file tells it from an
        // empty regular one.
        QTest::addRow("device") << QStringLiteral("/dev/null");

        const QString dangling = folder.filePath(QStringLiteral("dangling.txt"));
        QFile::remove(dangling);
        // The target is never created, so following the link finds nothing.
        QFile::link(folder.filePath(QStringLiteral("gone.txt")), dangling);
        QTest::addRow("dangling link") << dangling;
    }
    void refusesWhatIsNoRegularFile() {
        QFETCH(QString, path);
        QCOMPARE(readFileBytes(path), std::nullopt);
    }

    void encodesLines_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("no lines") << QStringList() << QByteArray();
        // Every line gets its own line end, so one empty line is two bytes. That keeps it apart
        // from a list without lines, which is no bytes.
        QTest::addRow("one empty line") << QStringList{QString()} << QByteArray("\r\n");
        QTest::addRow("the last line ends too")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QByteArray("a\r\nb\r\n");
        QTest::addRow("empty last line")
            << QStringList{QStringLiteral("a"), QString()} << QByteArray("a\r\n\r\n");
        QTest::addRow("empty first line")
            << QStringList{QString(), QStringLiteral("a")} << QByteArray("\r\na\r\n");
        QTest::addRow("code page 932") << QStringList{QStringLiteral("日本"), QStringLiteral("～")}
                                       << hex("93FA967B 0D0A 8160 0D0A");
        QTest::addRow("single bytes beyond iconv's table are code page 932")
            << QStringList{QStringLiteral("\uF8F0\u0080")} << hex("A0 80 0D0A");
        // A file has one encoding. The hangul has no code page 932 form, so 日本 is written as UTF-8
        // as well, and the byte-order mark at the front makes the decoder read it as such.
        QTest::addRow("one line outside code page 932 makes all UTF-8")
            << QStringList{QStringLiteral("日本"), QStringLiteral("\uD55C")}
            << utf8Mark() + hex("E697A5E69CAC 0D0A ED959C 0D0A");
        QTest::addRow("wave dash is written as UTF-8")
            << QStringList{QStringLiteral("\u301C")} << utf8Mark() + hex("E3809C 0D0A");
        // What a byte that decodes to nothing became has no byte to go back to.
        QTest::addRow("a replacement character is written as UTF-8")
            << QStringList{QStringLiteral("a\uFFFD")} << utf8Mark() + hex("61 EFBFBD 0D0A");
        QTest::addRow("U+FFFF is written as UTF-8")
            << QStringList{QStringLiteral("a\uFFFF")} << utf8Mark() + hex("61 EFBFBF 0D0A");
    }
    void encodesLines() {
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, bytes);
        QCOMPARE(encodeLines(lines), bytes);
    }

    // What is written reads back as the same lines, in either encoding.
    void writtenLinesReadBack_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addRow("code page 932")
            << QStringList{QStringLiteral("# 表示設定"), QString(), QStringLiteral("Key,値～①")};
        QTest::addRow("UTF-8") << QStringList{QStringLiteral("Font,\uD55C")};
        QTest::addRow("search key with a wave dash")
            << QStringList{QStringLiteral("SearchKey,\u301C")};
        // These are written as C8 BA and the like, which are valid UTF-8 too and carry no mark.
        // They read back correctly only because decodeText takes such pairs for katakana.
        QTest::addRow("half-width katakana that is also UTF-8")
            << QStringList{QStringLiteral("ﾈｺ"), QStringLiteral("ﾊｼ,ﾐｿ")};
        QTest::addRow("single bytes beyond iconv's table")
            << QStringList{QStringLiteral("\u0080\uF8F0\uF8F1\uF8F2\uF8F3")};
    }
    void writtenLinesReadBack() {
        QFETCH(QStringList, lines);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(writeAll(buffer, encodeLines(lines)));
        // The text is kept in a variable because the views from splitLines point into it.
        const QString text = decodeText(buffer.data());
        QCOMPARE(toStrings(splitLines(text)), lines);
    }

    void writeAllReportsShortWrites_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("written");
        const QStringList cp932Text{QStringLiteral("日本"), QStringLiteral("abc")};
        const QStringList utf8Text{QStringLiteral("\uD55C")};
        // Sizes are taken from the encoder, not written as numbers. The first text is 4 + 2 + 3 +
        // 2 = 11 bytes, so one byte short is room for 10; the second is 3 + 3 + 2 = 8 with its
        // mark.
        const qint64 cp932Size = encodeLines(cp932Text).size();
        const qint64 utf8Size = encodeLines(utf8Text).size();
        QTest::addRow("room for all") << cp932Text << cp932Size << true;
        QTest::addRow("one byte short") << cp932Text << cp932Size - 1 << false;
        QTest::addRow("nothing accepted") << cp932Text << qint64(0) << false;
        QTest::addRow("device fails") << cp932Text << qint64(-1) << false;
        QTest::addRow("UTF-8, room for all") << utf8Text << utf8Size << true;
        QTest::addRow("UTF-8, room for the mark only") << utf8Text << qint64(3) << false;
        // With no bytes to write, a device without room is still a success.
        QTest::addRow("nothing to write") << QStringList() << qint64(0) << true;
    }
    void writeAllReportsShortWrites() {
        QFETCH(QStringList, lines);
        QFETCH(qint64, room);
        QFETCH(bool, written);
        LimitedDevice device(room, LimitedDevice::WhenFull::TakeNothing);
        const QByteArray expected = encodeLines(lines);
        QCOMPARE(writeAll(device, expected), written);
        // The device must hold exactly the start of the data that fitted. The clamp turns the
        // failing device's -1 into 0, because first() accepts only lengths from 0 to the size.
        QCOMPARE(device.written, expected.first(std::clamp<qint64>(room, 0, expected.size())));
    }

    void findsTextSeparators_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::addColumn<qsizetype>("lineEnds");
        QTest::addRow("empty") << QString() << QList<qsizetype>() << qsizetype(0);
        QTest::addRow("fields of one line")
            << QStringLiteral("a,,b,") << QList<qsizetype>{1, 2, 4} << qsizetype(0);
        // Both characters of the pair are listed, at 3 and 4, but they count as one line end. The
        // comma is at 1.
        QTest::addRow("CR LF is one line end")
            << QStringLiteral("a,b\r\nc") << QList<qsizetype>{1, 3, 4} << qsizetype(1);
        QTest::addRow("lone CR and lone LF")
            << QStringLiteral("a\rb\nc") << QList<qsizetype>{1, 3} << qsizetype(2);
        QTest::addRow("LF then CR is two line ends")
            << QStringLiteral("\n\r") << QList<qsizetype>{0, 1} << qsizetype(2);
        // Positions count UTF-16 units, so the ASCII comma is at 3 after three characters that
        // would take six bytes in code page 932.
        QTest::addRow("full-width comma is no separator")
            << QStringLiteral("日，本,") << QList<qsizetype>{3} << qsizetype(0);
    }
    void findsTextSeparators() {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, positions);
        QFETCH(qsizetype, lineEnds);
        const TextSeparators separators = findTextSeparators(text);
        // Copied into a QList to match the column's type, which also lets a failure message show
        // the values.
        QCOMPARE(QList<qsizetype>(separators.positions.cbegin(), separators.positions.cend()),
                 positions);
        QCOMPARE(separators.lineEnds, lineEnds);
    }

    // Code page 932 text comes with its separators, found while decoding; UTF-8 comes without.
    void decodesTextWithSeparators_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("separated");
        // The positions refer to the decoded text, not to the bytes: 日,本 with its line end has
        // separators at 1, 3 and 4, while the bytes are at 2, 5 and 6.
        QTest::addRow("code page 932") << hex("93FA 2C 967B 0D0A") << true;
        QTest::addRow("UTF-8 with a byte-order mark") << utf8Mark() + hex("E697A5 2C") << false;
        QTest::addRow("valid UTF-8") << hex("E697A5 2C 0D0A") << false;
    }
    void decodesTextWithSeparators() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, separated);
        std::optional<TextSeparators> separators;
        const QString text = decodeText(bytes, &separators);
        // Asking for the separators must not change the text, so it is compared with a plain
        // decode of the same bytes.
        QCOMPARE(text, decodeText(bytes));
        QCOMPARE(separators.has_value(), separated);
        // The positions noted while decoding must be those that a separate search of the finished
        // text finds.
        if (separated)
            QCOMPARE(separators->positions, findTextSeparators(text).positions);
    }
};

MIPORA_RULES_TEST_MAIN(TextFileTest)
#include "test_text_file.moc"
