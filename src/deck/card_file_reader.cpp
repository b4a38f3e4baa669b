#include "deck/card_file_reader.h"

#include "platform/text_file.h"

#include <algorithm>

namespace {

const QString groupLinePrefix = QStringLiteral("<グループ>");

// A line of a marked text: where it stands, and the marks of its commas.
struct MarkedLine {
    qsizetype start;
    qsizetype end;
    std::span<const qsizetype> commas;
};

// Walks the lines of a text through its marks alone: a line ends at CR LF, at a lone CR or at a
// lone LF, and a line end after the last line gives no empty line of its own.
class MarkedLines {
public:
    MarkedLines(QStringView text, const TextMarks &marks) : text(text), marks(marks.positions) {}

    std::optional<MarkedLine> next() {
        if (position >= text.size())
            return std::nullopt;
        const size_t firstComma = mark;
        while (mark < marks.size() && text[marks[mark]] == u',')
            ++mark;
        MarkedLine line{position, text.size(),
                        std::span(marks).subspan(firstComma, mark - firstComma)};
        if (mark == marks.size()) {
            position = text.size();
            return line;
        }
        line.end = marks[mark++];
        position = line.end + 1;
        if (text[line.end] == u'\r' && position < text.size() && text[position] == u'\n') {
            ++mark;
            ++position;
        }
        return line;
    }

private:
    QStringView text;
    const std::vector<qsizetype> &marks;
    size_t mark = 0;
    qsizetype position = 0;
};

// The text between the first comma and the second comma or the line's end.
QString groupName(QStringView text, const MarkedLine &line) {
    const qsizetype start = line.commas[0] + 1;
    const qsizetype end = line.commas.size() > 1 ? line.commas[1] : line.end;
    return text.sliced(start, end - start).toString();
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

CardRecord CardRecord::fromMarkedLine(QStringView text, qsizetype lineStart, qsizetype lineEnd,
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

QString cardFileErrorMessage(CardFileError error) {
    switch (error) {
    case CardFileError::InputError:
        return QStringLiteral("ファイル入力でエラーが発生しました。処理を終了します。");
    case CardFileError::NoData:
        return QStringLiteral("ファイルにデータがありません。処理を終了します。");
    }
    Q_UNREACHABLE();
}

std::optional<QString> cardFileTitle(const QString &path) {
    return withoutLastCharacters(QStringView(path).sliced(path.lastIndexOf(u'/') + 1), 4);
}

std::optional<CardFileError> ReadCardFile(CardDeck &deck) {
    std::optional<QByteArray> bytes = readFileBytes(deck.dataFileName);
    if (!bytes)
        return CardFileError::InputError;
    const std::optional<QString> title = cardFileTitle(deck.dataFileName);
    if (!title)
        return CardFileError::InputError;
    deck.fileTitle = *title;
    std::optional<TextMarks> marks;
    QString text = decodeText(*bytes, &marks);
    bytes.reset(); // the bytes are done with: the deck's peak memory is the text alone
    // UTF-8 comes from the toolkit's decoder, which finds no marks on the way.
    if (!marks)
        marks = findTextMarks(text);
    return readMarkedCardText(std::move(text), *marks, deck);
}

std::optional<CardFileError> readCardText(QString text, CardDeck &deck) {
    const TextMarks marks = findTextMarks(text);
    return readMarkedCardText(std::move(text), marks, deck);
}

std::optional<CardFileError> readMarkedCardText(QString text, const TextMarks &marks,
                                                CardDeck &deck) {
    deck.text = std::move(text);
    const QStringView all = deck.text;
    const qsizetype capacity = std::max(deck.dataMax, 1);
    deck.cards.clear();
    // Room for every line, so that the cards are held in one allocation rather than grown.
    deck.cards.reserve(static_cast<size_t>(std::min(capacity, marks.lineEnds + 1)));
    deck.GroupTable.clear();

    MarkedLines lines(all, marks);
    while (const std::optional<MarkedLine> next = lines.next()) {
        const MarkedLine &line = *next;
        const QStringView content = all.sliced(line.start, line.end - line.start);
        if (content.isEmpty() || content.front() == u'#')
            continue;
        // Most lines are cards: one character tells them from group lines.
        if (content.front() == groupLinePrefix.front() && content.startsWith(groupLinePrefix)) {
            if (line.commas.empty())
                continue;
            if (deck.GroupTable.size() == maxFileGroups)
                return CardFileError::InputError;
            deck.GroupTable.append(groupName(all, line));
            continue;
        }
        if (deck.cards.size() == maxCards)
            return CardFileError::InputError;
        CardRecord card = CardRecord::fromMarkedLine(all, line.start, line.end, line.commas);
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
