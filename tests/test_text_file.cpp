#include "support/limited_device.h"
#include "support/test_environment.h"

#include "platform/text_file.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QTest>

#include <sys/stat.h>

Q_DECLARE_METATYPE(Utf8Detection)
Q_DECLARE_METATYPE(LineBreaks)

namespace {

QByteArray hex(const char *digits) {
    return QByteArray::fromHex(digits);
}

QByteArray utf8Mark() {
    return hex("EF BB BF");
}

QStringList toStrings(const QList<QStringView> &views) {
    QStringList strings;
    for (QStringView view : views)
        strings << view.toString();
    return strings;
}

} // namespace

class TextFileTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    void decodesCodePage932_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addRow("empty") << QByteArray() << QString();
        QTest::addRow("ASCII with CR LF") << QByteArray("a,b\r\nc") << QStringLiteral("a,b\r\nc");
        QTest::addRow("0x5C is a backslash") << hex("5C") << QStringLiteral("\\");
        QTest::addRow("0x7E is a tilde") << hex("7E") << QStringLiteral("~");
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
        QTest::addRow("single byte 80 of the system's table")
            << hex("61 80 62") << QStringLiteral("a\u0080b");
        QTest::addRow("single bytes A0 and FD of the system's table")
            << hex("A0 FD") << QStringLiteral("\uF8F0\uF8F1");
        QTest::addRow("lead byte before a space") << hex("81 20 78") << QStringLiteral("\uFFFD x");
        QTest::addRow("unassigned row") << hex("8540 93FA") << QStringLiteral("\uFFFD@日");
        QTest::addRow("lead byte cut off at the end")
            << hex("61 62 82") << QStringLiteral("ab\uFFFD");
        QTest::addRow("bad bytes between good ones")
            << hex("9048 85 82D7 EB 82E9") << QStringLiteral("食\uFFFDべ\uFFFDる");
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
        QVERIFY(encoded);
        QCOMPARE(*encoded, bytes);
    }

    // A text that would not read back as the same characters has no code page 932 form:
    // writing it so would change what the user set.
    void refusesTextWithoutCodePage932Form_data() {
        QTest::addColumn<QString>("text");
        QTest::addRow("accented letter") << QStringLiteral("caf\u00E9");
        QTest::addRow("hangul") << QStringLiteral("\uD55C");
        QTest::addRow("emoji after ASCII") << QStringLiteral("a\U0001F600");
        QTest::addRow("lone surrogate") << QString(QChar(0xD800));
        QTest::addRow("wave dash") << QStringLiteral("\u301C");
        QTest::addRow("yen sign") << QStringLiteral("\u00A5");
        QTest::addRow("overline") << QStringLiteral("\u203E");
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
        QTest::addRow("NEC and IBM duplicates") << QStringLiteral("\u2252\u2261\u222B\u2235");
        QTest::addRow("mixed") << QStringLiteral("el gato,,猫,ﾈｺ,～①\\");
    }
    void encodeThenDecodeGivesTheText() {
        QFETCH(QString, text);
        const std::optional<QByteArray> bytes = cp932::encode(text);
        QVERIFY(bytes);
        QCOMPARE(cp932::decode(*bytes), text);
    }

    void decodesByDetection_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<Utf8Detection>("detection");
        QTest::addColumn<QString>("text");
        const auto markOnly = Utf8Detection::ByteOrderMarkOnly;
        const auto markOrValid = Utf8Detection::ByteOrderMarkOrValidUtf8;
        QTest::addRow("mark, mark only")
            << utf8Mark() + hex("E697A5") << markOnly << QStringLiteral("日");
        QTest::addRow("mark, mark or valid")
            << utf8Mark() + hex("E697A5") << markOrValid << QStringLiteral("日");
        QTest::addRow("mark alone") << utf8Mark() << markOnly << QString();
        QTest::addRow("mark, then invalid UTF-8")
            << utf8Mark() + hex("61 FF") << markOnly << QStringLiteral("a\uFFFD");
        QTest::addRow("valid UTF-8, mark or valid")
            << hex("E697A5 2C F09F9880") << markOrValid << QStringLiteral("日,\U0001F600");
        QTest::addRow("valid UTF-8, mark only")
            << hex("E697A5") << markOnly << QStringLiteral("\u8B4C\uFF65");
        QTest::addRow("code page 932, mark or valid")
            << hex("93FA 967B") << markOrValid << QStringLiteral("日本");
        QTest::addRow("ASCII, mark or valid")
            << QByteArray("a\\b") << markOrValid << QStringLiteral("a\\b");
        QTest::addRow("overlong form is not UTF-8")
            << hex("C0AF") << markOrValid << QStringLiteral("\uFF80\uFF6F");
        QTest::addRow("surrogate is not UTF-8")
            << hex("EDA0 80") << markOrValid << QStringLiteral("\u605D\u0080");
        QTest::addRow("cut-off UTF-8 is not UTF-8")
            << hex("61 E697") << markOrValid << QStringLiteral("a\u8B4C");
    }
    void decodesByDetection() {
        QFETCH(QByteArray, bytes);
        QFETCH(Utf8Detection, detection);
        QFETCH(QString, text);
        QCOMPARE(decodeText(bytes, detection), text);
    }

    void splitsLines_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<LineBreaks>("breaks");
        QTest::addColumn<QStringList>("lines");
        const auto withLf = LineBreaks::CrLfCrOrLf;
        const auto withoutLf = LineBreaks::CrLfOrCr;
        for (const auto &[name, breaks] : {std::pair{"card", withLf}, {"settings", withoutLf}}) {
            QTest::addRow("%s: empty", name) << QString() << breaks << QStringList();
            QTest::addRow("%s: one line", name)
                << QStringLiteral("a") << breaks << QStringList{QStringLiteral("a")};
            QTest::addRow("%s: CR LF", name)
                << QStringLiteral("a\r\nb") << breaks
                << QStringList{QStringLiteral("a"), QStringLiteral("b")};
            QTest::addRow("%s: lone CR", name)
                << QStringLiteral("a\rb") << breaks
                << QStringList{QStringLiteral("a"), QStringLiteral("b")};
            QTest::addRow("%s: trailing CR LF", name)
                << QStringLiteral("a\r\nb\r\n") << breaks
                << QStringList{QStringLiteral("a"), QStringLiteral("b")};
            QTest::addRow("%s: empty lines in the middle", name)
                << QStringLiteral("a\r\n\r\n\rb") << breaks
                << QStringList{QStringLiteral("a"), QString(), QString(), QStringLiteral("b")};
            QTest::addRow("%s: only a line end", name)
                << QStringLiteral("\r\n") << breaks << QStringList{QString()};
            QTest::addRow("%s: empty last line before the end", name)
                << QStringLiteral("a\r\n\r\n") << breaks
                << QStringList{QStringLiteral("a"), QString()};
        }
        QTest::addRow("card: lone LF") << QStringLiteral("a\nb") << withLf
                                       << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        QTest::addRow("card: trailing LF")
            << QStringLiteral("a\n") << withLf << QStringList{QStringLiteral("a")};
        QTest::addRow("card: LF then CR is two line ends")
            << QStringLiteral("a\n\rb") << withLf
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::addRow("card: empty LF lines")
            << QStringLiteral("a\n\nb") << withLf
            << QStringList{QStringLiteral("a"), QString(), QStringLiteral("b")};
        QTest::addRow("card: mixed") << QStringLiteral("a\r\nb\rc\nd") << withLf
                                     << QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                    QStringLiteral("c"), QStringLiteral("d")};
        QTest::addRow("settings: lone LF stays")
            << QStringLiteral("a\nb") << withoutLf << QStringList{QStringLiteral("a\nb")};
        QTest::addRow("settings: trailing LF stays")
            << QStringLiteral("a\n") << withoutLf << QStringList{QStringLiteral("a\n")};
        QTest::addRow("settings: LF before CR LF")
            << QStringLiteral("a\n\r\nb") << withoutLf
            << QStringList{QStringLiteral("a\n"), QStringLiteral("b")};
        QTest::addRow("settings: LF after CR LF starts the next line")
            << QStringLiteral("a\r\n\nb") << withoutLf
            << QStringList{QStringLiteral("a"), QStringLiteral("\nb")};
    }
    void splitsLines() {
        QFETCH(QString, text);
        QFETCH(LineBreaks, breaks);
        QFETCH(QStringList, lines);
        QCOMPARE(toStrings(splitLines(text, breaks)), lines);
    }

    void readsRegularFileBytes_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addRow("empty") << QByteArray();
        QTest::addRow("binary") << hex("00 0D 0A 0D FF 8160 EFBBBF");
    }
    void readsRegularFileBytes() {
        QFETCH(QByteArray, bytes);
        const QString path = writeFile(folder, QStringLiteral("bytes.txt"), bytes);
        const std::optional<QByteArray> read = readFileBytes(path);
        QVERIFY(read);
        QCOMPARE(*read, bytes);

        const QString link = folder.filePath(QStringLiteral("link.txt"));
        QFile::remove(link);
        QVERIFY(QFile::link(path, link));
        QCOMPARE(readFileBytes(link), read);
    }

    // A pipe without a writer would block a plain open; none of these may hang or read.
    void refusesWhatIsNoRegularFile_data() {
        QTest::addColumn<QString>("path");
        QTest::addRow("missing") << folder.filePath(QStringLiteral("missing.txt"));
        QTest::addRow("empty path") << QString();

        const QString subfolder = folder.filePath(QStringLiteral("folder.txt"));
        QDir().mkpath(subfolder);
        QTest::addRow("folder") << subfolder;

        const QString fifo = folder.filePath(QStringLiteral("pipe.txt"));
        QFile::remove(fifo);
        if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            qFatal("cannot make a pipe");
        QTest::addRow("pipe") << fifo;

        QTest::addRow("device") << QStringLiteral("/dev/null");

        const QString dangling = folder.filePath(QStringLiteral("dangling.txt"));
        QFile::remove(dangling);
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
        QTest::addRow("one empty line") << QStringList{QString()} << QByteArray();
        QTest::addRow("no line end after the last")
            << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QByteArray("a\r\nb");
        QTest::addRow("empty last line")
            << QStringList{QStringLiteral("a"), QString()} << QByteArray("a\r\n");
        QTest::addRow("empty first line")
            << QStringList{QString(), QStringLiteral("a")} << QByteArray("\r\na");
        QTest::addRow("code page 932") << QStringList{QStringLiteral("日本"), QStringLiteral("～")}
                                       << hex("93FA967B 0D0A 8160");
        QTest::addRow("one line outside code page 932 makes all UTF-8")
            << QStringList{QStringLiteral("日本"), QStringLiteral("\uD55C")}
            << utf8Mark() + hex("E697A5E69CAC 0D0A ED959C");
        QTest::addRow("wave dash is written as UTF-8")
            << QStringList{QStringLiteral("\u301C")} << utf8Mark() + hex("E3809C");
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
        QTest::addRow("lone LF inside a line")
            << QStringList{QStringLiteral("a\nb"), QStringLiteral("c")};
    }
    void writtenLinesReadBack() {
        QFETCH(QStringList, lines);
        QBuffer buffer;
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(writeAll(buffer, encodeLines(lines)));
        const QString text = decodeText(buffer.data(), Utf8Detection::ByteOrderMarkOnly);
        QCOMPARE(toStrings(splitLines(text, LineBreaks::CrLfOrCr)), lines);
    }

    void writeAllReportsShortWrites_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<bool>("written");
        const QStringList cp932Text{QStringLiteral("日本"), QStringLiteral("abc")};
        const QStringList utf8Text{QStringLiteral("\uD55C")};
        const qint64 cp932Size = encodeLines(cp932Text).size();
        const qint64 utf8Size = encodeLines(utf8Text).size();
        QTest::addRow("room for all") << cp932Text << cp932Size << true;
        QTest::addRow("one byte short") << cp932Text << cp932Size - 1 << false;
        QTest::addRow("nothing accepted") << cp932Text << qint64(0) << false;
        QTest::addRow("device fails") << cp932Text << qint64(-1) << false;
        QTest::addRow("UTF-8, room for all") << utf8Text << utf8Size << true;
        QTest::addRow("UTF-8, room for the mark only") << utf8Text << qint64(3) << false;
        QTest::addRow("nothing to write") << QStringList() << qint64(0) << true;
    }
    void writeAllReportsShortWrites() {
        QFETCH(QStringList, lines);
        QFETCH(qint64, room);
        QFETCH(bool, written);
        LimitedDevice device(room, LimitedDevice::WhenFull::TakeNothing);
        const QByteArray expected = encodeLines(lines);
        QCOMPARE(writeAll(device, expected), written);
        QCOMPARE(device.written, expected.first(std::clamp<qint64>(room, 0, expected.size())));
    }

    void findsTextMarks_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<qsizetype>>("positions");
        QTest::addColumn<qsizetype>("lineEnds");
        QTest::addRow("empty") << QString() << QList<qsizetype>() << qsizetype(0);
        QTest::addRow("fields of one line")
            << QStringLiteral("a,,b,") << QList<qsizetype>{1, 2, 4} << qsizetype(0);
        QTest::addRow("CR LF is one line end")
            << QStringLiteral("a,b\r\nc") << QList<qsizetype>{1, 3, 4} << qsizetype(1);
        QTest::addRow("lone CR and lone LF")
            << QStringLiteral("a\rb\nc") << QList<qsizetype>{1, 3} << qsizetype(2);
        QTest::addRow("LF then CR is two line ends")
            << QStringLiteral("\n\r") << QList<qsizetype>{0, 1} << qsizetype(2);
        QTest::addRow("full-width comma is no mark")
            << QStringLiteral("日，本,") << QList<qsizetype>{3} << qsizetype(0);
    }
    void findsTextMarks() {
        QFETCH(QString, text);
        QFETCH(QList<qsizetype>, positions);
        QFETCH(qsizetype, lineEnds);
        const TextMarks marks = findTextMarks(text);
        QCOMPARE(QList<qsizetype>(marks.positions.cbegin(), marks.positions.cend()), positions);
        QCOMPARE(marks.lineEnds, lineEnds);
    }

    // Code page 932 text comes with its marks, found while decoding; UTF-8 comes without.
    void decodesTextWithMarks_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("marked");
        QTest::addRow("code page 932") << hex("93FA 2C 967B 0D0A") << true;
        QTest::addRow("UTF-8 with a mark") << utf8Mark() + hex("E697A5 2C") << false;
        QTest::addRow("valid UTF-8") << hex("E697A5 2C 0D0A") << false;
    }
    void decodesTextWithMarks() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, marked);
        std::optional<TextMarks> marks;
        const QString text = decodeText(bytes, Utf8Detection::ByteOrderMarkOrValidUtf8, &marks);
        QCOMPARE(text, decodeText(bytes, Utf8Detection::ByteOrderMarkOrValidUtf8));
        QCOMPARE(marks.has_value(), marked);
        if (marked)
            QCOMPARE(marks->positions, findTextMarks(text).positions);
    }
};

MIPORA_TEST_MAIN(TextFileTest)
#include "test_text_file.moc"
