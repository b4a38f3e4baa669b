#include "deck/card_file_reader.h"

#include "platform/file_names.h"
#include "platform/text_file.h"

#include <algorithm>
#include <limits>

namespace {

const QString groupLinePrefix = QStringLiteral("<グループ>");

// No byte gives more than one UTF-16 unit, so every position in the text of a card file the
// size limit lets through fits the cards' 32-bit field offsets.
static_assert(largestCardFile <= std::numeric_limits<std::int32_t>::max());

// Files up to this size are read through the separators their decoding finds, the fastest way;
// every card file typed by hand is far smaller.
constexpr qsizetype largestFileBySeparators = qsizetype{4} * 1024 * 1024;

// A line of a text with its separators found: where it stands, and the separators of its commas.
struct SeparatedLine {
    QStringView text;
    qsizetype start;
    qsizetype end;
    std::span<const qsizetype> commas;

    QStringView content() const { return text.sliced(start, end - start); }
    bool hasComma() const { return !commas.empty(); }
    // The text between the first comma and the second comma or the line's end.
    QString groupName() const {
        const qsizetype from = commas[0] + 1;
        return text.sliced(from, (commas.size() > 1 ? commas[1] : end) - from).toString();
    }
    CardRecord card() const { return CardRecord::fromSeparatedLine(text, start, end, commas); }
};

// Walks the lines of a text through its separators alone: a line ends at CR LF, at a lone CR or at
// a lone LF, and a line end after the last line gives no empty line of its own.
class SeparatedLines {
public:
    SeparatedLines(QStringView text, const TextSeparators &separators)
        : text(text), separators(separators.positions) {}

    std::optional<SeparatedLine> next() {
        if (position >= text.size())
            return std::nullopt;
        const size_t firstComma = separator;
        while (separator < separators.size() && text[separators[separator]] == u',')
            ++separator;
        SeparatedLine line{text, position, text.size(),
                           std::span(separators).subspan(firstComma, separator - firstComma)};
        if (separator == separators.size()) {
            position = text.size();
            return line;
        }
        line.end = separators[separator++];
        position = line.end + 1;
        if (text[line.end] == u'\r' && position < text.size() && text[position] == u'\n') {
            ++separator;
            ++position;
        }
        return line;
    }

private:
    QStringView text;
    const std::vector<qsizetype> &separators;
    size_t separator = 0;
    qsizetype position = 0;
};

// A line found by walking the text, its commas searched when they are needed.
struct PlainLine {
    QStringView line;

    QStringView content() const { return line; }
    bool hasComma() const { return line.contains(u','); }
    QString groupName() const {
        const qsizetype from = line.indexOf(u',') + 1;
        const qsizetype next = line.indexOf(u',', from);
        return line.sliced(from, (next < 0 ? line.size() : next) - from).toString();
    }
    CardRecord card() const { return CardRecord::fromLine(line); }
};

class PlainLines {
public:
    explicit PlainLines(QStringView text) : reader(text) {}
    std::optional<PlainLine> next() {
        const std::optional<QStringView> line = reader.next();
        return line ? std::optional(PlainLine{*line}) : std::nullopt;
    }

private:
    LineReader reader;
};

// Reads the cards and groups from the deck's text, line by line; `expectedCards` is how many
// cards there may be at most, known or guessed.
template <typename Lines>
std::optional<CardFileError> readLines(Lines lines, qsizetype expectedCards, CardDeck &deck) {
    const qsizetype capacity = std::max(deck.dataMax, 1);
    deck.cards.clear();
    // Room for every card, so that the cards are held in one allocation rather than grown.
    deck.cards.reserve(
        static_cast<size_t>(std::min({capacity, expectedCards, qsizetype{maxCards}})));
    deck.GroupTable.clear();

    while (const auto next = lines.next()) {
        const QStringView content = next->content();
        if (content.isEmpty() || content.front() == u'#')
            continue;
        // Most lines are cards: one character tells them from group lines.
        if (content.front() == groupLinePrefix.front() && content.startsWith(groupLinePrefix)) {
            if (!next->hasComma())
                continue;
            if (deck.GroupTable.size() == maxFileGroups)
                return CardFileError::InputError;
            deck.GroupTable.append(next->groupName());
            continue;
        }
        if (deck.cards.size() == maxCards)
            return CardFileError::InputError;
        CardRecord card = next->card();
        card.groupIndex = static_cast<std::int16_t>(std::max(deck.lastGroupIndex(), 0));
        deck.cards.push_back(card);
        if (static_cast<qsizetype>(deck.cards.size()) >= capacity)
            break;
    }

    if (deck.cards.empty())
        return CardFileError::NoData;
    const bool unnamedGroup = std::any_of(deck.GroupTable.cbegin(), deck.GroupTable.cend(),
                                          [](const QString &name) { return name.isEmpty(); });
    if (unnamedGroup)
        return CardFileError::NoData;
    return std::nullopt;
}

} // namespace

CardRecord CardRecord::fromLine(QStringView text) {
    CardRecord card;
    card.line = text.data();
    qsizetype from = 0;
    for (;;) {
        card.start[static_cast<size_t>(card.fieldCount++)] = static_cast<std::int32_t>(from);
        const qsizetype comma = text.indexOf(u',', from);
        // One past the comma (or past the line's end) is where a next field would start.
        const qsizetype next = comma < 0 ? text.size() + 1 : comma + 1;
        if (comma < 0 || card.fieldCount == keptFields) {
            card.start[static_cast<size_t>(card.fieldCount)] = static_cast<std::int32_t>(next);
            break;
        }
        from = next;
    }
    return card;
}

CardRecord CardRecord::fromSeparatedLine(QStringView text, qsizetype lineStart, qsizetype lineEnd,
                                         std::span<const qsizetype> commas) {
    CardRecord card;
    card.line = text.data() + lineStart;
    const size_t kept = std::min(commas.size(), static_cast<size_t>(keptFields - 1));
    card.fieldCount = static_cast<std::int8_t>(kept + 1);
    for (size_t i = 0; i < kept; ++i)
        card.start[i + 1] = static_cast<std::int32_t>(commas[i] + 1 - lineStart);
    // One past the comma (or past the line's end) is where a next field would start.
    const qsizetype after = kept < commas.size() ? commas[kept] : lineEnd;
    card.start[kept + 1] = static_cast<std::int32_t>(after + 1 - lineStart);
    return card;
}

QString cardFileErrorMessage(CardFileError error, const QString &path) {
    switch (error) {
    case CardFileError::InputError:
        return QStringLiteral("ファイル入力でエラーが発生しました。処理を終了します。");
    case CardFileError::NoData:
        return QStringLiteral("ファイルにデータがありません。処理を終了します。");
    case CardFileError::TooLarge:
        return QStringLiteral(
                   "ファイルが大きすぎるため読み込めません（%1MB まで）。処理を終了します。\n%2")
            .arg(largestCardFile / (qint64{1024} * 1024))
            .arg(path);
    }
    Q_UNREACHABLE();
}

std::optional<QString> cardFileTitle(const QString &path) {
    std::optional<QString> title =
        withoutLastCharacters(QStringView(path).sliced(path.lastIndexOf(u'/') + 1), 4);
    // A name that is no UTF-8 comes from a Windows archive: it reads as code page 932.
    const QByteArray bytes = title ? encodeFileName(*title) : QByteArray();
    if (bytes.isValidUtf8())
        return title;
    return cp932::decode(bytes);
}

std::optional<CardFileError> ReadCardFile(CardDeck &deck) {
    FileBytes read = readFileBytes(deck.dataFileName, largestCardFile);
    if (read.tooLarge)
        return CardFileError::TooLarge;
    if (!read.bytes)
        return CardFileError::InputError;
    const std::optional<QString> title = cardFileTitle(deck.dataFileName);
    if (!title)
        return CardFileError::InputError;
    deck.fileTitle = *title;
    // The separators cost eight bytes for each comma and line end, more than the text itself in
    // a file of little else: a large file is walked instead, so that its load takes about
    // three times its size.
    const bool bySeparators = read.bytes->size() <= largestFileBySeparators;
    std::optional<TextSeparators> separators;
    QString text = decodeText(*read.bytes, bySeparators ? &separators : nullptr);
    read.bytes.reset(); // the bytes are done with: the deck's peak memory is the text alone
    if (!bySeparators)
        return readCardText(std::move(text), deck);
    // UTF-8 comes from the toolkit's decoder, which finds no separators on the way.
    if (!separators)
        separators = findTextSeparators(text);
    return readSeparatedCardText(std::move(text), *separators, deck);
}

std::optional<CardFileError> readCardText(QString text, CardDeck &deck) {
    deck.text = std::move(text);
    return readLines(PlainLines(deck.text), maxCards, deck);
}

std::optional<CardFileError> readSeparatedCardText(QString text, const TextSeparators &separators,
                                                   CardDeck &deck) {
    deck.text = std::move(text);
    return readLines(SeparatedLines(deck.text, separators), separators.lineEnds + 1, deck);
}
