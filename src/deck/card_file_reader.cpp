#include "deck/card_file_reader.h"

#include "platform/text_file.h"

#include <algorithm>

namespace {

const QString groupLinePrefix = QStringLiteral("<グループ>");

// The text between the first comma and the second comma or the line's end.
QStringView groupName(QStringView line, qsizetype firstComma) {
    const qsizetype start = firstComma + 1;
    const qsizetype end = line.indexOf(u',', start);
    return end < 0 ? line.sliced(start) : line.sliced(start, end - start);
}

// The number of lines, exact for files whose lines all end alike, so that the cards are held
// in one allocation of the right size rather than grown and copied.
qsizetype lineCountEstimate(QStringView text) {
    qsizetype breaks = text.count(u'\n');
    if (breaks == 0)
        breaks = text.count(u'\r');
    return breaks + 1;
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
    const QString name = path.sliced(path.lastIndexOf(u'/') + 1);
    if (name.size() < 4)
        return std::nullopt;
    return name.chopped(4);
}

std::optional<CardFileError> ReadCardFile(CardDeck &deck) {
    std::optional<QByteArray> bytes = readFileBytes(deck.dataFileName);
    if (!bytes)
        return CardFileError::InputError;
    const std::optional<QString> title = cardFileTitle(deck.dataFileName);
    if (!title)
        return CardFileError::InputError;
    deck.fileTitle = *title;
    QString text = decodeText(*bytes);
    bytes.reset(); // the bytes are done with: the deck's peak memory is the text alone
    return readCardText(std::move(text), deck);
}

std::optional<CardFileError> readCardText(QString text, CardDeck &deck) {
    deck.text = std::move(text);
    const qsizetype capacity = std::max(deck.dataMax, 1);
    deck.cards.clear();
    deck.cards.reserve(static_cast<size_t>(std::min(capacity, lineCountEstimate(deck.text))));
    deck.GroupTable.clear();

    LineReader lines(deck.text);
    while (const std::optional<QStringView> next = lines.next()) {
        const QStringView line = *next;
        if (line.isEmpty() || line.front() == u'#')
            continue;
        if (line.startsWith(groupLinePrefix)) {
            const qsizetype comma = line.indexOf(u',');
            if (comma < 0)
                continue;
            if (deck.GroupTable.size() == maxFileGroups)
                return CardFileError::InputError;
            deck.GroupTable.append(groupName(line, comma).toString());
            continue;
        }
        if (deck.cards.size() == maxCards)
            return CardFileError::InputError;
        CardRecord card = CardRecord::fromLine(line);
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
