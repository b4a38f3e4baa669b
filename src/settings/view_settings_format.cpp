#include "settings/view_settings_format.h"

#include "deck/card_deck.h"
#include "platform/text_file.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

enum class ValueKind { Number, YesNo, Text, Row, Check };

struct KeyRule {
    ViewKey key;
    const char16_t *text;
    ValueKind kind;
    // What a number below 1 becomes; nothing where no lower bound is tested.
    std::optional<std::int32_t> belowOne;
};

constexpr size_t viewKeyCount = static_cast<size_t>(ViewKey::Check) + 1;

// One rule for each key, indexed by `ViewKey`. Every key ends with '>', so at most one matches
// a line.
constexpr std::array<KeyRule, viewKeyCount> keyRules{{
    {ViewKey::WindowHeight, u"<ウィンドウの高さ>", ValueKind::Number, 4000},
    {ViewKey::WindowWidth, u"<ウィンドウの幅>", ValueKind::Number, 8000},
    {ViewKey::WindowLeft, u"<ウィンドウの位置（左）>", ValueKind::Number, 0},
    {ViewKey::WindowTop, u"<ウィンドウの位置（上）>", ValueKind::Number, 0},
    {ViewKey::TextBackColour, u"<テキスト背景色>", ValueKind::Number, whiteColour},
    {ViewKey::TextForeColour, u"<テキスト文字色>", ValueKind::Number, 0},
    {ViewKey::TextFontBold, u"<テキスト文字フォント太字>", ValueKind::YesNo, {}},
    {ViewKey::TextFontItalic, u"<テキスト文字フォント斜体>", ValueKind::YesNo, {}},
    {ViewKey::TextFontName, u"<テキスト文字フォント名>", ValueKind::Text, {}},
    {ViewKey::TextFontSize, u"<テキスト文字フォントサイズ>", ValueKind::Number, 12},
    {ViewKey::UnsetColour, u"<リスト背景色（標準）>", ValueKind::Number, whiteColour},
    {ViewKey::Check1Colour, u"<リスト背景色（チェック１）>", ValueKind::Number, yellowColour},
    {ViewKey::Check2Colour, u"<リスト背景色（チェック２）>", ValueKind::Number, greenColour},
    {ViewKey::ListFontBold, u"<リスト文字フォント太字>", ValueKind::YesNo, {}},
    {ViewKey::ListFontItalic, u"<リスト文字フォント斜体>", ValueKind::YesNo, {}},
    {ViewKey::ListFontName, u"<リスト文字フォント名>", ValueKind::Text, {}},
    {ViewKey::ListFontSize, u"<リスト文字フォントサイズ>", ValueKind::Number, 14},
    {ViewKey::SearchKey, u"<検索キー>", ValueKind::Text, {}},
    {ViewKey::WindowState, u"<ウィンドウ状態>", ValueKind::Number, 0},
    {ViewKey::ListColumn, u"<リスト選択列>", ValueKind::Number, 0},
    {ViewKey::SortOrder, u"<リストソート状態>", ValueKind::Number, 0},
    {ViewKey::GroupSelectorIndex, u"<コンボ１インデックス>", ValueKind::Number, 0},
    {ViewKey::StepFilterIndex, u"<コンボ２インデックス>", ValueKind::Number, 0},
    {ViewKey::Row, u"<Row>", ValueKind::Row, {}},
    {ViewKey::Check, u"<Chk>", ValueKind::Check, {}},
}};

constexpr bool keyRulesFollowViewKey() {
    for (size_t i = 0; i < keyRules.size(); ++i)
        if (keyRules[i].key != static_cast<ViewKey>(i) || keyRules[i].text == nullptr)
            return false;
    return true;
}
static_assert(keyRulesFollowViewKey(), "the key rules stand in the order of ViewKey, one each");

constexpr int maxWindowState = 2;
constexpr int lastGroupTableIndex = groupTableCapacity - 1;

const KeyRule &ruleOf(ViewKey key) { return keyRules[static_cast<size_t>(key)]; }

QString keyText(ViewKey key) { return QString::fromUtf16(ruleOf(key).text); }

// The line split at its first `limit` - 1 commas: the last field holds the rest.
struct Fields {
    std::array<QStringView, 4> field;
    int count = 0;
};

// The fields are a few characters each: a plain walk for the comma costs a fraction of the
// toolkit's search, which is made for long texts.
Fields splitFields(QStringView line, int limit) {
    Fields fields;
    const char16_t *start = line.utf16();
    const char16_t *const end = start + line.size();
    while (fields.count < limit - 1) {
        const char16_t *const comma = std::find(start, end, u',');
        if (comma == end)
            break;
        fields.field[static_cast<size_t>(fields.count++)] = QStringView(start, comma);
        start = comma + 1;
    }
    fields.field[static_cast<size_t>(fields.count++)] = QStringView(start, end);
    return fields;
}

// A line with the key but not its fields: passed over, neither applied nor failing.
ViewLine skipped(ViewKey key) {
    ViewLine parsed;
    parsed.kind = ViewLine::Kind::Skipped;
    parsed.key = key;
    return parsed;
}

// Fields 1 to N of a row or check line as numbers: nothing when the line has fewer fields;
// an empty number where a field is no number.
template <size_t N>
std::optional<std::array<std::optional<std::int32_t>, N>> numberFields(QStringView line) {
    const Fields fields = splitFields(line, N + 1);
    if (fields.count < static_cast<int>(N) + 1)
        return std::nullopt;
    std::array<std::optional<std::int32_t>, N> numbers;
    for (size_t i = 0; i < N; ++i)
        numbers[i] = parseViewNumber(fields.field[i + 1]);
    return numbers;
}

ViewLine parseRow(QStringView line) {
    ViewLine parsed = skipped(ViewKey::Row);
    const auto numbers = numberFields<2>(line);
    if (!numbers)
        return parsed;
    const auto [entry, row] = *numbers;
    if (!entry || !row || *entry < 0 || *entry > lastGroupTableIndex) {
        parsed.kind = ViewLine::Kind::Failed;
        return parsed;
    }
    parsed.kind = ViewLine::Kind::Value;
    parsed.entry = *entry;
    parsed.row = *row < 1 ? 0 : *row;
    return parsed;
}

ViewLine parseCheck(QStringView line, std::int32_t dataMax) {
    ViewLine parsed = skipped(ViewKey::Check);
    const auto numbers = numberFields<3>(line);
    if (!numbers)
        return parsed;
    const auto [card, side, state] = *numbers;
    if (!card || !side || !state || *card < 0 || *card > dataMax || *side < 0 || *side > 1) {
        parsed.kind = ViewLine::Kind::Failed;
        return parsed;
    }
    parsed.kind = ViewLine::Kind::Value;
    parsed.card = *card;
    parsed.side = *side;
    parsed.state = *state == 1 || *state == 2 ? *state : 0;
    return parsed;
}

// A key and one value: the second comma-separated field, up to any further comma.
ViewLine parseSingleValue(QStringView line, const KeyRule &rule) {
    ViewLine parsed = skipped(rule.key);
    const Fields fields = splitFields(line, 3);
    if (fields.count < 2)
        return parsed;
    const QStringView value = fields.field[1];
    parsed.kind = ViewLine::Kind::Value;
    switch (rule.kind) {
    case ValueKind::YesNo:
        parsed.flag = value == u"True";
        return parsed;
    case ValueKind::Text:
        parsed.text = value.toString();
        return parsed;
    default:
        break;
    }
    const std::optional<std::int32_t> number = parseViewNumber(value);
    if (!number || (rule.key == ViewKey::WindowState && *number > maxWindowState)) {
        parsed.kind = ViewLine::Kind::Failed;
        return parsed;
    }
    parsed.number = rule.belowOne && *number < 1 ? *rule.belowOne : *number;
    return parsed;
}

// The most a row or check line can take: the key, three commas each with a signed 32-bit
// number, and the line end.
constexpr qsizetype longestNumbersLine = 5 + 3 * 12 + 2;

// A key and its numbers, comma-separated, and the line end, written at `out`; returns the end.
// There can be tens of thousands of these lines, all plain ASCII: they are put straight into
// the file's bytes.
char *putNumbersLine(char *out, std::string_view key, std::initializer_list<int> numbers) {
    out = std::copy(key.begin(), key.end(), out);
    for (const int number : numbers) {
        *out++ = ',';
        out = std::to_chars(out, out + 11, number).ptr;
    }
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

QString yesNo(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

// Up to four decimals, no trailing zeros, no point for whole sizes.
QString fontSizeText(double size) {
    QString text = QString::number(size, 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString keyLine(ViewKey key, const QString &value) { return keyText(key) + u',' + value; }

QString keyLine(ViewKey key, std::int32_t value) { return keyLine(key, QString::number(value)); }

QStringList comment(const char16_t *title) {
    return {QStringLiteral("#"), QStringLiteral("#  ") + QString::fromUtf16(title),
            QStringLiteral("#")};
}

void appendFont(QStringList &lines, const FontSettings &font, ViewKey boldKey) {
    const auto key = [boldKey](int offset) {
        return static_cast<ViewKey>(static_cast<int>(boldKey) + offset);
    };
    lines << keyLine(key(0), yesNo(font.bold)) << keyLine(key(1), yesNo(font.italic))
          << keyLine(key(2), font.name) << keyLine(key(3), fontSizeText(font.size));
}

} // namespace

std::optional<std::int32_t> parseViewNumber(QStringView text) {
    // Nearly every number in a file is a few plain digits, which the general reading below
    // would give the same value: taking them at once made reading a file of 32,768 marks a
    // sixth faster.
    if (!text.isEmpty() && text.size() <= 9) {
        std::int32_t value = 0;
        qsizetype i = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
            value = value * 10 + (text[i].unicode() - u'0');
        if (i == text.size())
            return value;
    }
    const QStringView number = text.trimmed();
    const auto isDigit = [number](qsizetype at) {
        return at < number.size() && number[at] >= u'0' && number[at] <= u'9';
    };
    qsizetype i = 0;
    const bool negative = !number.isEmpty() && number[0] == u'-';
    if (!number.isEmpty() && (number[0] == u'+' || number[0] == u'-'))
        ++i;
    // Capped above every 32-bit value, so that long digit runs cannot overflow.
    constexpr std::int64_t beyondInt32 = std::int64_t{1} << 32;
    std::int64_t whole = 0;
    bool anyDigit = false;
    for (; isDigit(i); ++i) {
        whole = std::min<std::int64_t>(whole * 10 + (number[i].unicode() - u'0'), beyondInt32);
        anyDigit = true;
    }
    // Read in decimal, the fraction is exactly below, at or above one half.
    enum { Below, Half, Above } fraction = Below;
    if (i < number.size() && number[i] == u'.' && isDigit(++i)) {
        const int first = number[i].unicode() - u'0';
        bool nonZeroAfter = false;
        for (++i; isDigit(i); ++i)
            nonZeroAfter = nonZeroAfter || number[i] != u'0';
        fraction = first > 5 || (first == 5 && nonZeroAfter) ? Above : first == 5 ? Half : Below;
        anyDigit = true;
    }
    if (!anyDigit || i != number.size())
        return std::nullopt;
    // Halfway goes to the even neighbour.
    if (fraction == Above || (fraction == Half && whole % 2 == 1))
        ++whole;
    const std::int64_t value = negative ? -whole : whole;
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

namespace {
// Whether the line begins with the key, compared as it stands. Most keys differ from a line
// in their first characters, so the walk stops at once.
bool startsWithKey(QStringView line, const char16_t *key) {
    for (qsizetype i = 0; key[i] != u'\0'; ++i)
        if (i == line.size() || line[i] != key[i])
            return false;
    return true;
}
} // namespace

ViewLine parseViewLine(QStringView line, std::int32_t dataMax) {
    if (!line.startsWith(u'<'))
        return {};
    // No key is the start of another, so the order of the tests cannot change the result:
    // the row and check lines, by far the most, are tried first.
    for (auto rule = keyRules.rbegin(); rule != keyRules.rend(); ++rule) {
        if (!startsWithKey(line, rule->text))
            continue;
        switch (rule->kind) {
        case ValueKind::Row:
            return parseRow(line);
        case ValueKind::Check:
            return parseCheck(line, dataMax);
        default:
            return parseSingleValue(line, *rule);
        }
    }
    return {};
}

namespace {
// Every line up to the title of the row lines.
QStringList textLines(const ViewSettings &s) {
    QStringList lines = comment(u"ミポラの動作設定情報");
    lines << QString();
    lines << comment(u"メイン画面テキストの設定");
    lines << keyLine(ViewKey::WindowHeight, s.windowHeight)
          << keyLine(ViewKey::WindowWidth, s.windowWidth)
          << keyLine(ViewKey::WindowTop, s.windowTop) << keyLine(ViewKey::WindowLeft, s.windowLeft)
          << keyLine(ViewKey::TextBackColour, s.textBackColour)
          << keyLine(ViewKey::TextForeColour, s.textForeColour);
    appendFont(lines, s.textFont, ViewKey::TextFontBold);
    lines << QString();
    lines << comment(u"メイン画面リストの設定");
    lines << keyLine(ViewKey::UnsetColour, s.unsetColour)
          << keyLine(ViewKey::Check1Colour, s.check1Colour)
          << keyLine(ViewKey::Check2Colour, s.check2Colour);
    appendFont(lines, s.listFont, ViewKey::ListFontBold);
    lines << QString();
    lines << comment(u"その他設定");
    lines << keyLine(ViewKey::SearchKey, s.searchKey)
          << keyLine(ViewKey::WindowState, s.windowState)
          << keyLine(ViewKey::ListColumn, s.listColumn) << keyLine(ViewKey::SortOrder, s.sortOrder)
          << keyLine(ViewKey::GroupSelectorIndex, s.groupSelectorIndex)
          << keyLine(ViewKey::StepFilterIndex, s.stepFilterIndex);
    lines << QString();
    lines << comment(u"リスト選択行情報");
    return lines;
}
} // namespace

QByteArray viewSettingsBytes(const ViewSettings &s) {
    // The texts decide the encoding, as the row and check lines read the same in either. In code
    // page 932 the file begins with '#', so the mark's bytes at its start are the mark.
    QByteArray bytes = encodeLines(textLines(s));
    const bool utf8 = bytes.startsWith(utf8ByteOrderMark);
    // A fixed title, which code page 932 always holds.
    QString checksTitle;
    for (const QString &line : QStringList{QString()} + comment(u"チェック情報"))
        checksTitle += line + QStringLiteral("\r\n");
    const QByteArray title = utf8 ? checksTitle.toUtf8() : *cp932::encode(checksTitle);

    const qsizetype textSize = bytes.size();
    const auto numbersLines =
        static_cast<qsizetype>(s.savedRow.size()) + static_cast<qsizetype>(s.checkMarks.size());
    bytes.resize(textSize + numbersLines * longestNumbersLine + title.size());
    char *out = bytes.data() + textSize;
    for (size_t i = 0; i < s.savedRow.size(); ++i)
        out = putNumbersLine(out, "<Row>", {static_cast<int>(i), s.savedRow[i]});
    out = std::copy(title.cbegin(), title.cend(), out);
    for (const CheckMark &mark : s.checkMarks)
        out = putNumbersLine(out, "<Chk>", {mark.card, mark.side, mark.state});
    bytes.truncate(out - bytes.data());
    return bytes;
}

QString viewSettingsPath(const QString &cardFilePath) {
    return withoutLastCharacters(cardFilePath, 3).value_or(QString()) + QStringLiteral("inf");
}
