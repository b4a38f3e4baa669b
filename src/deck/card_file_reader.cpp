#include "deck/card_file_reader.h"

#include "platform/text_file.h"

#include <algorithm>

namespace {

const QString groupLinePrefix = QStringLiteral("<グループ>");
constexpr int maxFieldsKept = 9;

// The text between the first comma and the second comma or the line's end.
QStringView groupName(QStringView line, qsizetype firstComma) {
    const qsizetype start = firstComma + 1;
    const qsizetype end = line.indexOf(u',', start);
    return end < 0 ? line.sliced(start) : line.sliced(start, end - start);
}

// A field that refers into the deck's text: no copy and no allocation for each of the
// tens of thousands of fields a file can hold.
QString sharedText(QStringView field) {
    return field.isEmpty() ? QString() : QString::fromRawData(field.data(), field.size());
}

CardRecord cardFromLine(QStringView line) {
    std::array<QStringView, maxFieldsKept> fields;
    int count = 0;
    qsizetype start = 0;
    while (count < maxFieldsKept) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0) {
            fields[count++] = line.sliced(start);
            break;
        }
        fields[count++] = line.sliced(start, comma - start);
        start = comma + 1;
    }

    CardRecord card;
    QString *const texts[] = {&card.question1, &card.question2, &card.answer1, &card.answer2};
    for (int i = 0; i < std::min(count, 4); ++i)
        *texts[i] = sharedText(fields[i]);
    card.noteCount = std::max(count - 4, 0);
    for (int i = 0; i < card.noteCount; ++i)
        card.notes[i] = sharedText(fields[4 + i]);
    return card;
}

} // namespace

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
    QString text = decodeText(*bytes, Utf8Detection::ByteOrderMarkOrValidUtf8);
    bytes.reset(); // the bytes are done with: the deck's peak memory is the text alone
    return readCardText(std::move(text), deck);
}

std::optional<CardFileError> readCardText(QString text, CardDeck &deck) {
    deck.text = std::move(text);
    const QList<QStringView> lines = splitLines(deck.text, LineBreaks::CrLfCrOrLf);
    const qsizetype capacity = std::max(deck.dataMax, 1);
    deck.cards.clear();
    deck.cards.reserve(static_cast<size_t>(std::min(capacity, lines.size())));
    deck.GroupTable.clear();

    for (QStringView line : lines) {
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
        CardRecord card = cardFromLine(line);
        card.groupIndex = static_cast<std::int16_t>(std::max(deck.lastGroupIndex(), 0));
        deck.cards.push_back(std::move(card));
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
