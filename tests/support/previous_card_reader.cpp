/*
 * Reads a card file into a deck: the bytes become text, as UTF-8 where they are valid and
 * otherwise through the iconv reference, and the text is then walked line by line into groups and
 * cards. Each card takes the index of the latest group before it, so the order of lines matters.
 * An error can leave the deck partly filled.
 */
#include "support/previous_card_reader.h"

#include "support/iconv_reference.h"

#include "platform/text_file.h"

#include <algorithm>

namespace {

const QString groupLinePrefix = QStringLiteral("<グループ>");

// Calls `piece(start, end, ascii)` for runs of whole lines, merging neighbouring lines that
// are not plain ASCII.
template <typename Piece> void forEachRun(const char *data, qsizetype size, Piece piece) {
    // Start of the non-ASCII run still being gathered, or -1 when there is none.
    qsizetype pending = -1;
    qsizetype pos = 0;
    while (pos < size) {
        bool ascii = true;
        qsizetype end = pos;
        while (end < size) {
            const auto c = static_cast<unsigned char>(data[end++]);
            ascii = ascii && c < 0x80;
            // The break belongs to the line it ends, and in CR LF the LF forms an ASCII line of
            // its own. Cutting here splits no character, since a trail byte in code page 932 is
            // never below 40 hex.
            if (c == '\n' || c == '\r')
                break;
        }
        if (!ascii) {
            if (pending < 0)
                pending = pos;
        } else {
            if (pending >= 0)
                piece(pending, pos, false);
            pending = -1;
            piece(pos, end, true);
        }
        pos = end;
    }
    if (pending >= 0)
        piece(pending, size, false);
}

QStringView groupName(QStringView line, qsizetype firstComma) {
    const qsizetype start = firstComma + 1;
    const qsizetype end = line.indexOf(u',', start);
    return end < 0 ? line.sliced(start) : line.sliced(start, end - start);
}

// CR LF counts once, through its LF; only a text without any LF is counted by CR. The one added
// stands for a last line without a break.
qsizetype lineCountEstimate(QStringView text) {
    qsizetype breaks = text.count(u'\n');
    if (breaks == 0)
        breaks = text.count(u'\r');
    return breaks + 1;
}

} // namespace

QString previousDecode(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    char16_t *out = begin;
    IconvReference iconv;
    const char *data = bytes.data();
    forEachRun(data, bytes.size(), [&](qsizetype start, qsizetype end, bool ascii) {
        if (!ascii) {
            out = iconv.decode(data + start, end - start, out);
            return;
        }
        for (qsizetype i = start; i < end; ++i)
            *out++ = static_cast<char16_t>(data[i]);
    });
    text.truncate(out - begin);
    text.squeeze();
    return text;
}

std::optional<CardFileError> previousReadCardText(QString text, CardDeck &deck) {
    // The lines read below are views into deck.text, so it is set first and must not change during
    // the loop.
    deck.text = std::move(text);
    // A dataMax of zero or less still lets one card be read.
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
            // Checked before appending, so exactly maxFileGroups groups are accepted and the next
            // one is an error. Group lines without a comma were skipped above and do not count.
            if (deck.GroupTable.size() == maxFileGroups)
                return CardFileError::InputError;
            deck.GroupTable.append(groupName(line, comma).toString());
            continue;
        }
        if (deck.cards.size() == maxCards)
            return CardFileError::InputError;
        CardRecord card = CardRecord::fromLine(line);
        // Cards ahead of the first group line get index 0.
        card.groupIndex = static_cast<std::int16_t>(std::max(deck.lastGroupIndex(), 0));
        deck.cards.push_back(card);
        // Reaching the capacity ends the reading without an error, unlike exceeding maxCards;
        // group lines further down are then never seen.
        if (static_cast<qsizetype>(deck.cards.size()) >= capacity)
            break;
    }

    if (deck.cards.empty())
        return CardFileError::NoData;
    // A line "<グループ>," gives an empty name, and one such group rejects the file even when cards
    // were read.
    const bool unnamedGroup = std::any_of(deck.GroupTable.cbegin(), deck.GroupTable.cend(),
                                          [](const QString &name) { return name.isEmpty(); });
    if (unnamedGroup)
        return CardFileError::NoData;
    return std::nullopt;
}

std::optional<CardFileError> previousReadCardFile(CardDeck &deck) {
    std::optional<QByteArray> bytes = readFileBytes(deck.dataFileName);
    if (!bytes)
        return CardFileError::InputError;
    const std::optional<QString> title = cardFileTitle(deck.dataFileName);
    if (!title)
        return CardFileError::InputError;
    // Set only once both the bytes and the title were obtained, so a failure up to here leaves the
    // deck as it was.
    deck.fileTitle = *title;
    QString text;
    // The mark is tested first and cut off, or it would become the first character of the first
    // line and hide a group prefix or '#' there. Plain ASCII is valid UTF-8 and never reaches the
    // code page decoder.
    if (bytes->startsWith(utf8ByteOrderMark))
        text = QString::fromUtf8(bytes->sliced(utf8ByteOrderMark.size()));
    else if (bytes->isValidUtf8())
        text = QString::fromUtf8(*bytes);
    else
        text = previousDecode(*bytes);
    // The text holds its own copy, so the raw bytes are released before the deck is built.
    bytes.reset();
    return previousReadCardText(std::move(text), deck);
}
