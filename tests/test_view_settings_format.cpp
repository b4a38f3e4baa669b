/*
 * Checks how view settings are read line by line and written as whole files, along with the number
 * rule and the file naming they rely on. describe turns a parsed line into one string, and the
 * small builders after it make the string a test expects, so both sides must keep the same
 * spelling. twoGroupView is the shared sample: its bytes are compared with a stored file, variants
 * of it probe font sizes, absent marks and UTF-8 output, and its written lines are parsed again.
 * Table tests pair a slot with a data slot of the same name plus _data, run once per row.
 */
#include "support/card_marks.h"
#include "support/test_environment.h"

#include "settings/view_settings_format.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The capacity the line tests read with: cards 0 to 10.
constexpr std::int32_t dataMax = 10;

// What a parsed line says, in one comparable text: the kind, the key and its value.
QString describe(const ViewLine &line) {
    // The kinds without a value return here, so the value fields are looked at only for
    // Kind::Value.
    switch (line.kind) {
    case ViewLine::Kind::NoKey:
        return u"none"_s;
    case ViewLine::Kind::Skipped:
        return u"skipped %1"_s.arg(static_cast<int>(line.key));
    case ViewLine::Kind::Failed:
        return u"failed %1"_s.arg(static_cast<int>(line.key));
    case ViewLine::Kind::Value:
        break;
    }
    // The key goes in as its enum number, the same way the builders below write it, so a value
    // filed under the wrong key makes the strings differ even when the value itself is right.
    const QString key = QString::number(static_cast<int>(line.key));
    switch (line.key) {
    case ViewKey::TextFontBold:
    case ViewKey::TextFontItalic:
    case ViewKey::ListFontBold:
    case ViewKey::ListFontItalic:
        return key + (line.flag ? u" yes"_s : u" no"_s);
    case ViewKey::TextFontName:
    case ViewKey::ListFontName:
    case ViewKey::SearchKey:
        // The quotes make spaces at either end and an empty text visible in the comparison.
        return key + u" text \""_s + line.text + u'"';
    case ViewKey::Row:
        return key + u" row %1 %2"_s.arg(line.entry).arg(line.row);
    case ViewKey::Check:
        return key + u" check %1 %2 %3"_s.arg(line.card).arg(line.side).arg(line.state);
    // Takes every key not named above. A new key whose value is not held in number needs its own
    // case here and a matching builder.
    default:
        return key + u" number "_s + QString::number(line.number);
    }
}

// Must spell its text exactly as the default branch of describe does; flag, text, row and check
// mirror the other branches in the same way.
QString number(ViewKey key, std::int32_t value) {
    return QString::number(static_cast<int>(key)) + u" number "_s + QString::number(value);
}

QString flag(ViewKey key, bool value) {
    return QString::number(static_cast<int>(key)) + (value ? u" yes"_s : u" no"_s);
}

QString text(ViewKey key, const QString &value) {
    return QString::number(static_cast<int>(key)) + u" text \""_s + value + u'"';
}

// The group table entry comes first and the row saved for it second, the order of the fields in a
// <Row> line.
QString row(int entry, int value) {
    return u"%1 row %2 %3"_s.arg(static_cast<int>(ViewKey::Row)).arg(entry).arg(value);
}

QString check(int card, int side, int state) {
    return u"%1 check %2 %3 %4"_s.arg(static_cast<int>(ViewKey::Check))
        .arg(card)
        .arg(side)
        .arg(state);
}

// Skipped stands for a line with a known key but too few commas; failed stands for a line that has
// its fields but holds a value that cannot be read or is out of range.
QString skipped(ViewKey key) { return u"skipped %1"_s.arg(static_cast<int>(key)); }
QString failed(ViewKey key) { return u"failed %1"_s.arg(static_cast<int>(key)); }

// A small deck's view: two groups (seven selector entries), marks on both sides of card 1.
ViewSettings twoGroupView() {
    // Several values are chosen because reading changes them: the left position -120 comes back as
    // 0, and the font sizes 10.5 and 14.25 come back as 10 and 14.
    ViewSettings s;
    s.windowHeight = 4005;
    s.windowWidth = 10005;
    s.windowTop = 495;
    s.windowLeft = -120;
    s.textBackColour = white;
    s.textForeColour = 255;
    // The order is name, size, bold, italic. The two fonts have opposite flags, so swapping bold
    // with italic, or one font with the other, shows up.
    s.textFont = {u"ＭＳ Ｐゴシック"_s, 10.5, true, false};
    s.unsetColour = white;
    s.check1Colour = yellow;
    s.check2Colour = green;
    s.listFont = {u"ＭＳ ゴシック"_s, 14.25, false, true};
    s.searchKey = u"la casa"_s;
    s.windowState = 0;
    s.listColumn = 1;
    s.sortOrder = 2;
    s.groupSelectorIndex = 1;
    s.stepFilterIndex = 3;
    // The index is the selector entry: entry 1 has row 3 and entry 5 has row 12, written as
    // <Row>,1,3 and <Row>,5,12.
    s.savedRow = {0, 3, 0, 0, 0, 12, 0};
    // Each mark is card, side, state, so {1, 1, 2} is state 2 on side 1 of card 1. All cards stay
    // within dataMax, or the lines would fail when they are read back.
    s.checkMarks = {{1, 0, 1}, {1, 1, 2}, {4, 1, 1}};
    return s;
}

// Opened without text mode so that CR LF arrives as stored. A file that cannot be opened ends the
// run, since empty bytes would look like a writer error.
QByteArray fixture(const QString &name) {
    QFile file(testDataPath(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

} // namespace

class ViewSettingsFormatTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives one line of the file and the describe text it must produce. Where a value is
    // out of range, the rows fix which of two things happens: it is replaced by a usable one, or
    // the line fails.
    void readsALine_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
        using K = ViewKey;

        QTest::addRow("height") << u"<ウィンドウの高さ>,5400"_s << number(K::WindowHeight, 5400);
        // A size that cannot be used is replaced by a default, 4000 for the height and 8000 for
        // the width, while a negative position becomes 0.
        QTest::addRow("height 0 gives 4000")
            << u"<ウィンドウの高さ>,0"_s << number(K::WindowHeight, 4000);
        QTest::addRow("width -100 gives 8000")
            << u"<ウィンドウの幅>,-100"_s << number(K::WindowWidth, 8000);
        QTest::addRow("negative left gives 0")
            << u"<ウィンドウの位置（左）>,-300"_s << number(K::WindowLeft, 0);
        QTest::addRow("negative top gives 0")
            << u"<ウィンドウの位置（上）>,-1"_s << number(K::WindowTop, 0);
        QTest::addRow("display background 0 gives white")
            << u"<テキスト背景色>,0"_s << number(K::TextBackColour, white);
        // Black is 0 itself, so a stored 0 cannot be told from the fallback here; for the
        // backgrounds, 0 is replaced by the colour each one starts from.
        QTest::addRow("display text colour below 1 gives black")
            << u"<テキスト文字色>,-5"_s << number(K::TextForeColour, 0);
        QTest::addRow("unset colour 0 gives white")
            << u"<リスト背景色（標準）>,0"_s << number(K::UnsetColour, white);
        QTest::addRow("check 1 colour 0 gives yellow")
            << u"<リスト背景色（チェック１）>,0"_s << number(K::Check1Colour, yellow);
        QTest::addRow("check 2 colour 0 gives green")
            << u"<リスト背景色（チェック２）>,0"_s << number(K::Check2Colour, green);
        QTest::addRow("colour kept")
            << u"<リスト背景色（標準）>,12345678"_s << number(K::UnsetColour, 12345678);
        // 10.5 and 11.5 both lie halfway and go to the even neighbour, 10 and 12. Together they
        // rule out rounding halves up, which would give 11 and 12, and cutting off the fraction,
        // which would give 10 and 11.
        QTest::addRow("display size 10.5 gives 10")
            << u"<テキスト文字フォントサイズ>,10.5"_s << number(K::TextFontSize, 10);
        QTest::addRow("display size 11.5 gives 12")
            << u"<テキスト文字フォントサイズ>,11.5"_s << number(K::TextFontSize, 12);
        QTest::addRow("display size 0 gives 12")
            << u"<テキスト文字フォントサイズ>,0"_s << number(K::TextFontSize, 12);
        QTest::addRow("list size 0 gives 14")
            << u"<リスト文字フォントサイズ>,0"_s << number(K::ListFontSize, 14);
        QTest::addRow("True") << u"<テキスト文字フォント太字>,True"_s
                              << flag(K::TextFontBold, true);
        // A flag is compared letter for letter with True. Another spelling counts as false and
        // does not make the line fail.
        QTest::addRow("true gives false")
            << u"<テキスト文字フォント太字>,true"_s << flag(K::TextFontBold, false);
        QTest::addRow("TRUE gives false")
            << u"<リスト文字フォント斜体>,TRUE"_s << flag(K::ListFontItalic, false);
        // Spaces around a flag matter, unlike spaces around a number, which are ignored.
        QTest::addRow("True with a space gives false")
            << u"<リスト文字フォント太字>, True"_s << flag(K::ListFontBold, false);
        QTest::addRow("font name as it stands") << u"<リスト文字フォント名>, ＭＳ ゴシック "_s
                                                << text(K::ListFontName, u" ＭＳ ゴシック "_s);
        QTest::addRow("search key")
            << u"<検索キー>,el perro"_s << text(K::SearchKey, u"el perro"_s);
        QTest::addRow("empty search key") << u"<検索キー>,"_s << text(K::SearchKey, QString());
        // A text value ends at the next comma, so a,b gives a.
        QTest::addRow("search key cut at its comma")
            << u"<検索キー>,a,b"_s << text(K::SearchKey, u"a"_s);
        // The value starts after the first comma; whatever stands between the key and that comma
        // is passed over.
        QTest::addRow("text between key and comma ignored")
            << u"<検索キー>xyz,abc"_s << text(K::SearchKey, u"abc"_s);
        QTest::addRow("number behind a note")
            << u"<ウィンドウ状態>（最大化）,2"_s << number(K::WindowState, 2);
        QTest::addRow("further fields ignored")
            << u"<リストソート状態>,2,x,y"_s << number(K::SortOrder, 2);
        QTest::addRow("key without comma skipped")
            << u"<ウィンドウの高さ>5400"_s << skipped(K::WindowHeight);
        // States 0 to 2 are kept. Below that range the value is raised to 0, above it the line
        // fails, so the two ends behave differently.
        QTest::addRow("window state -1 gives 0")
            << u"<ウィンドウ状態>,-1"_s << number(K::WindowState, 0);
        QTest::addRow("window state 3 fails") << u"<ウィンドウ状態>,3"_s << failed(K::WindowState);
        QTest::addRow("list column kept") << u"<リスト選択列>,2"_s << number(K::ListColumn, 2);
        QTest::addRow("group selector index")
            << u"<コンボ１インデックス>,6"_s << number(K::GroupSelectorIndex, 6);
        // A negative index is raised to 0, but a large one passes through here, so code using the
        // index cannot count on an upper limit from the parser.
        QTest::addRow("step filter index has no upper bound")
            << u"<コンボ２インデックス>,4"_s << number(K::StepFilterIndex, 4);
        QTest::addRow("step filter index below 1 gives 0")
            << u"<コンボ２インデックス>,-2"_s << number(K::StepFilterIndex, 0);

        QTest::addRow("row") << u"<Row>,2,7"_s << row(2, 7);
        QTest::addRow("row -4 gives 0") << u"<Row>,2,-4"_s << row(2, 0);
        // 1500 is the last entry accepted and 1501 the first refused. A bad entry fails the line,
        // whereas a negative row value is only raised to 0.
        QTest::addRow("row of the last group table entry") << u"<Row>,1500,3"_s << row(1500, 3);
        // The third field runs to the end of the line, so it is 7,8 here and not a number.
        // Single-value keys instead ignore further fields.
        QTest::addRow("row with a comma in its rest fails") << u"<Row>,2,7,8"_s << failed(K::Row);
        QTest::addRow("row with two fields skipped") << u"<Row>,2"_s << skipped(K::Row);
        QTest::addRow("row entry 1501 fails") << u"<Row>,1501,0"_s << failed(K::Row);
        QTest::addRow("row entry 2000 fails") << u"<Row>,2000,1"_s << failed(K::Row);
        QTest::addRow("row entry -1 fails") << u"<Row>,-1,0"_s << failed(K::Row);
        QTest::addRow("row that is a word fails") << u"<Row>,2,seven"_s << failed(K::Row);

        QTest::addRow("check") << u"<Chk>,5,0,2"_s << check(5, 0, 2);
        // A state outside 0 to 2 becomes 0 and the line still counts, while a card or side out of
        // range fails it.
        QTest::addRow("check state 3 gives 0") << u"<Chk>,5,1,3"_s << check(5, 1, 0);
        QTest::addRow("check state -1 gives 0") << u"<Chk>,5,1,-1"_s << check(5, 1, 0);
        // dataMax is inclusive: card 10 is accepted with a capacity of 10, and card 11 fails.
        QTest::addRow("check of card dataMax") << u"<Chk>,10,1,1"_s << check(10, 1, 1);
        QTest::addRow("check with three fields skipped") << u"<Chk>,5,1"_s << skipped(K::Check);
        QTest::addRow("check beyond dataMax fails") << u"<Chk>,11,0,1"_s << failed(K::Check);
        QTest::addRow("check of card -1 fails") << u"<Chk>,-1,0,1"_s << failed(K::Check);
        QTest::addRow("check side 2 fails") << u"<Chk>,5,2,1"_s << failed(K::Check);
        QTest::addRow("check side -1 fails") << u"<Chk>,5,-1,1"_s << failed(K::Check);

        QTest::addRow("a word for a number fails")
            << u"<ウィンドウの高さ>,abc"_s << failed(K::WindowHeight);
        // An empty field is an error for a number, though it is a valid value for the search key.
        QTest::addRow("empty number fails") << u"<ウィンドウの幅>,"_s << failed(K::WindowWidth);
        QTest::addRow("2147483647 fits")
            << u"<リスト背景色（標準）>,2147483647"_s << number(K::UnsetColour, 2147483647);
        QTest::addRow("2147483648 fails")
            << u"<リスト背景色（標準）>,2147483648"_s << failed(K::UnsetColour);
        QTest::addRow("1e3 fails") << u"<ウィンドウの高さ>,1e3"_s << failed(K::WindowHeight);
        QTest::addRow("surrounding spaces")
            << u"<ウィンドウの高さ>, 5400 "_s << number(K::WindowHeight, 5400);

        // A key must match exactly from the first character of the line. A leading space, other
        // letter case, full-width letters or a half-width bracket leave a line without a key,
        // which is not an error.
        QTest::addRow("comment") << u"#  ミポラの動作設定情報"_s << u"none"_s;
        QTest::addRow("empty line") << QString() << u"none"_s;
        QTest::addRow("key not at the start") << u" <ウィンドウの高さ>,0"_s << u"none"_s;
        QTest::addRow("key in other letter case") << u"<row>,2,7"_s << u"none"_s;
        QTest::addRow("key in full-width letters") << u"<Ｒｏｗ>,2,7"_s << u"none"_s;
        QTest::addRow("key with a half-width bracket")
            << u"<ウィンドウの位置(左)>,0"_s << u"none"_s;
    }
    void readsALine() {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        QCOMPARE(describe(parseViewLine(line, dataMax)), expected);
    }

    void readsANumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<std::int32_t>>("expected");
        // A cell must have exactly the type of its column, so the empty case is a typed optional
        // and not std::nullopt; the numbers are wrapped for the same reason.
        const std::optional<std::int32_t> none;
        QTest::addRow("zero") << u"0"_s << std::optional<std::int32_t>(0);
        QTest::addRow("whole") << u"1440"_s << std::optional<std::int32_t>(1440);
        QTest::addRow("negative") << u"-1440"_s << std::optional<std::int32_t>(-1440);
        QTest::addRow("plus sign") << u"+7"_s << std::optional<std::int32_t>(7);
        QTest::addRow("leading zeros") << u"007"_s << std::optional<std::int32_t>(7);
        QTest::addRow("spaces around") << u"  12 "_s << std::optional<std::int32_t>(12);
        QTest::addRow("10.5 to even 10") << u"10.5"_s << std::optional<std::int32_t>(10);
        QTest::addRow("11.5 to even 12") << u"11.5"_s << std::optional<std::int32_t>(12);
        QTest::addRow("0.5 to even 0") << u"0.5"_s << std::optional<std::int32_t>(0);
        // Going to even holds below zero too: -2.5 gives -2 and -3.5 gives -4.
        QTest::addRow("-2.5 to even -2") << u"-2.5"_s << std::optional<std::int32_t>(-2);
        QTest::addRow("-3.5 to even -4") << u"-3.5"_s << std::optional<std::int32_t>(-4);
        // Only an exact half goes to even, so digits after the first decimal count: 2.4999 gives 2
        // and 2.5001 gives 3.
        QTest::addRow("below half down") << u"2.4999"_s << std::optional<std::int32_t>(2);
        QTest::addRow("above half up") << u"2.5001"_s << std::optional<std::int32_t>(3);
        QTest::addRow("point without fraction") << u"5."_s << std::optional<std::int32_t>(5);
        QTest::addRow("fraction without whole part") << u".75"_s << std::optional<std::int32_t>(1);
        QTest::addRow("nine digits") << u"999999999"_s << std::optional<std::int32_t>(999999999);
        // Nine digits fit in 32 bits whatever they are; with ten it depends on the value, so both
        // lengths are covered.
        QTest::addRow("ten digits") << u"1000000000"_s << std::optional<std::int32_t>(1000000000);
        QTest::addRow("largest") << u"2147483647"_s << std::optional<std::int32_t>(2147483647);
        // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the minus sign
        // would be applied to a wider type.
        QTest::addRow("smallest") << u"-2147483648"_s
                                  << std::optional<std::int32_t>(-2147483647 - 1);
        // The range is judged after rounding: 2147483647.4 goes down and fits, while 2147483647.5
        // goes to the even 2147483648 and does not.
        QTest::addRow("largest after rounding")
            << u"2147483647.4"_s << std::optional<std::int32_t>(2147483647);
        QTest::addRow("rounds beyond 32 bits") << u"2147483647.5"_s << none;
        QTest::addRow("2147483648") << u"2147483648"_s << none;
        QTest::addRow("-2147483649") << u"-2147483649"_s << none;
        // Too large even for 64 bits, so adding up the digits without a limit would overflow.
        QTest::addRow("twenty digits") << u"99999999999999999999"_s << none;
        QTest::addRow("empty") << QString() << none;
        QTest::addRow("spaces only") << u"   "_s << none;
        // At least one digit is required; a sign or a point alone is not zero.
        QTest::addRow("sign only") << u"-"_s << none;
        QTest::addRow("point only") << u"."_s << none;
        QTest::addRow("two signs") << u"--5"_s << none;
        QTest::addRow("space after the sign") << u"- 5"_s << none;
        QTest::addRow("two points") << u"1.2.3"_s << none;
        // Exponents, hexadecimal, inf and nan are forms that general floating-point parsers
        // accept, so these rows fail if such a parser is used unguarded.
        QTest::addRow("exponent") << u"1e3"_s << none;
        QTest::addRow("capital exponent") << u"1E3"_s << none;
        QTest::addRow("thousands separator") << u"1,000"_s << none;
        QTest::addRow("space inside") << u"1 000"_s << none;
        QTest::addRow("decimal comma") << u"10,5"_s << none;
        QTest::addRow("hexadecimal") << u"0x10"_s << none;
        QTest::addRow("word") << u"abc"_s << none;
        QTest::addRow("digits then a word") << u"12abc"_s << none;
        QTest::addRow("infinity") << u"inf"_s << none;
        QTest::addRow("not a number") << u"nan"_s << none;
    }
    void readsANumber() {
        QFETCH(QString, text);
        QFETCH(std::optional<std::int32_t>, expected);
        QCOMPARE(parseViewNumber(text), expected);
    }

    // The exact bytes: code page 932, every line ending with CR LF, the last one too.
    void writesTheFileOfASmallDeck() {
        // The stored file belongs to twoGroupView: changing a value there, or the layout the
        // writer produces, means renewing the file as well.
        const QByteArray expected = fixture(u"view_settings_two_groups.inf"_s);
        QCOMPARE(viewSettingsBytes(twoGroupView()), expected);
    }

    void fileWithoutMarksEndsWithTheCheckTitle() {
        ViewSettings s = twoGroupView();
        s.checkMarks.clear();
        const QByteArray bytes = viewSettingsBytes(s);
        const QStringList lines = linesOf(bytes);
        // linesOf gives no entry for the end of the file after the last CR LF, so the five last
        // entries run from the final <Row> line to the closing # of the title.
        QCOMPARE(lines.mid(lines.size() - 5),
                 QStringList({u"<Row>,6,0"_s, QString(), u"#"_s, u"#  チェック情報"_s, u"#"_s}));
        // The last line ends with CR LF too, and no empty line follows it.
        QVERIFY(bytes.endsWith(cp932Lines(
            {u"<Row>,6,0"_s, QString(), u"#"_s, u"#  チェック情報"_s, u"#"_s, QString()})));
    }

    void writesFontSizes_data() {
        QTest::addColumn<double>("size");
        QTest::addColumn<QString>("written");
        QTest::addRow("whole") << 12.0 << u"12"_s;
        QTest::addRow("half") << 10.5 << u"10.5"_s;
        QTest::addRow("quarter") << 14.25 << u"14.25"_s;
        // 8.0625 is 8 and 1/16, exact in binary, so all four decimals must appear. 20.1 has no
        // exact binary form and must still come out as 20.1, without the digits of its nearest
        // double.
        QTest::addRow("four decimals") << 8.0625 << u"8.0625"_s;
        QTest::addRow("tenth") << 20.1 << u"20.1"_s;
        QTest::addRow("zero") << 0.0 << u"0"_s;
    }
    void writesFontSizes() {
        QFETCH(double, size);
        QFETCH(QString, written);
        ViewSettings s = twoGroupView();
        s.textFont.size = size;
        s.listFont.size = size;
        const QStringList lines = linesOf(viewSettingsBytes(s));
        // contains compares whole lines, so a written 12.0 or 12.50 would not pass for 12 or 12.5.
        QVERIFY(lines.contains(u"<テキスト文字フォントサイズ>,"_s + written));
        QVERIFY(lines.contains(u"<リスト文字フォントサイズ>,"_s + written));
    }

    // Text that code page 932 cannot hold makes the whole file UTF-8 behind a byte-order
    // mark; what the reader decodes is the same lines.
    void writesUtf8WhenCodePage932CannotHoldAText_data() {
        QTest::addColumn<QString>("searchKey");
        QTest::addRow("n with tilde") << u"ñ"_s;
        // Code page 932 as Windows maps it has the full-width tilde U+FF5E in the place of the
        // wave dash, so U+301C has no code there although it looks Japanese.
        QTest::addRow("wave dash") << u"\u301C"_s;
        QTest::addRow("Korean letter") << u"\uD55C"_s;
    }
    void writesUtf8WhenCodePage932CannotHoldAText() {
        QFETCH(QString, searchKey);
        ViewSettings s = twoGroupView();
        s.searchKey = searchKey;
        const QByteArray bytes = viewSettingsBytes(s);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        const QStringList lines = linesOf(bytes);
        // Past the three bytes of the mark, the rest must be exactly the decoded lines as UTF-8,
        // each ended by CR LF, the last one included.
        QCOMPARE(bytes.sliced(3), (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
        // The same lines as the code page 932 file, the search key apart.
        ViewSettings plain = s;
        // A search key that code page 932 can hold, so the same settings are written in that
        // encoding for comparison.
        plain.searchKey = u"x"_s;
        QStringList plainLines = linesOf(viewSettingsBytes(plain));
        // Index 32, counted from 0, is where the search key line stands. Adding or removing a
        // written line before it means changing this index here and in the last check.
        plainLines[32] = u"<検索キー>,"_s + searchKey;
        QCOMPARE(lines, plainLines);
        QCOMPARE(describe(parseViewLine(lines[32], dataMax)), text(ViewKey::SearchKey, searchKey));
    }

    // Every line the writer puts down reads back as the value it came from.
    void writtenLinesReadBack() {
        const ViewSettings s = twoGroupView();
        const QStringList lines = linesOf(viewSettingsBytes(s));
        QStringList values;
        for (const QString &line : lines) {
            const ViewLine parsed = parseViewLine(line, dataMax);
            // Titles, # lines and empty lines drop out. Skipped and failed lines stay in the list,
            // so a written line that cannot be read makes the comparison fail.
            if (parsed.kind != ViewLine::Kind::NoKey)
                values << describe(parsed);
        }
        using K = ViewKey;
        // The order is that of the file. Reading yields whole numbers, so the sizes are 10 and 14
        // although the file holds 10.5 and 14.25, and the left position is 0.
        QCOMPARE(values, QStringList({number(K::WindowHeight, 4005),
                                      number(K::WindowWidth, 10005),
                                      number(K::WindowTop, 495),
                                      number(K::WindowLeft, 0),
                                      number(K::TextBackColour, white),
                                      number(K::TextForeColour, 255),
                                      flag(K::TextFontBold, true),
                                      flag(K::TextFontItalic, false),
                                      text(K::TextFontName, u"ＭＳ Ｐゴシック"_s),
                                      number(K::TextFontSize, 10),
                                      number(K::UnsetColour, white),
                                      number(K::Check1Colour, yellow),
                                      number(K::Check2Colour, green),
                                      flag(K::ListFontBold, false),
                                      flag(K::ListFontItalic, true),
                                      text(K::ListFontName, u"ＭＳ ゴシック"_s),
                                      number(K::ListFontSize, 14),
                                      text(K::SearchKey, u"la casa"_s),
                                      number(K::WindowState, 0),
                                      number(K::ListColumn, 1),
                                      number(K::SortOrder, 2),
                                      number(K::GroupSelectorIndex, 1),
                                      number(K::StepFilterIndex, 3),
                                      row(0, 0),
                                      row(1, 3),
                                      row(2, 0),
                                      row(3, 0),
                                      row(4, 0),
                                      row(5, 12),
                                      row(6, 0),
                                      check(1, 0, 1),
                                      check(1, 1, 2),
                                      check(4, 1, 1)}));
    }

    // The last three characters are replaced by inf, wherever the point stands, so a four-letter
    // extension keeps its first letter: cards.text becomes cards.tinf.
    void namesTheFileBesideTheCardFile_data() {
        QTest::addColumn<QString>("cardFile");
        QTest::addColumn<QString>("viewFile");
        QTest::addRow("three-letter extension") << u"/data/words.txt"_s << u"/data/words.inf"_s;
        QTest::addRow("four-letter extension") << u"/data/cards.text"_s << u"/data/cards.tinf"_s;
        QTest::addRow("Japanese name, characters not bytes")
            << u"/データ/単語帳.txt"_s << u"/データ/単語帳.inf"_s;
        QTest::addRow("Japanese extension") << u"/d/単語.テキスト"_s << u"/d/単語.テinf"_s;
        // A character beyond 16 bits is two UTF-16 units: it goes whole or stays whole.
        QTest::addRow("characters beyond 16 bits before the extension")
            << u"/d/ab𠀋yz.txt"_s << u"/d/ab𠀋yz.inf"_s;
        // The last three characters are six UTF-16 units here. Removing three units would split a
        // pair and leave half a character in the name.
        QTest::addRow("characters beyond 16 bits at the end")
            << u"/d/ab𠀋yz𠀋𠀋𠀋"_s << u"/d/ab𠀋yzinf"_s;
        // y, the wide character and z count as three characters but four units, so all four go and
        // ab𠀋 remains.
        QTest::addRow("a character beyond 16 bits among the last three")
            << u"/d/ab𠀋y𠀋z"_s << u"/d/ab𠀋inf"_s;
    }
    void namesTheFileBesideTheCardFile() {
        QFETCH(QString, cardFile);
        QFETCH(QString, viewFile);
        QCOMPARE(viewSettingsPath(cardFile), viewFile);
    }
};

// The .moc include holds the meta-object code for a Q_OBJECT class defined in a .cpp file. It has
// to come after the class, and without it the program does not link.
MIPORA_RULES_TEST_MAIN(ViewSettingsFormatTest)
#include "test_view_settings_format.moc"
