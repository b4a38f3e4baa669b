// Any bytes as a card file: the whole load (reading, decoding, line kinds, limits, the fixed
// selector entries) and what the window's text rules make of every card must neither crash
// nor break the deck's invariants.

#include "fuzz_support.h"

#include "deck/card_file_reader.h"
#include "deck/load_card_data.h"
#include "platform/text_file.h"
#include "window/card_text.h"
#include "window/search_rule.h"
#include "window/sorted_order.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

bool hasLineBreakOrComma(const QString &field) {
    return field.contains(u'\r') || field.contains(u'\n') || field.contains(u',');
}

void checkDeck(const CardDeck &deck, const std::optional<CardFileError> &error) {
    if (error)
        return;
    const auto cards = static_cast<qsizetype>(deck.cards.size());
    require(cards >= 1 && cards <= std::max(deck.dataMax, 1) && cards <= maxCards, "card count");
    require(deck.GroupTable.size() <= groupTableCapacity, "group table size");
    for (const QString &name : deck.GroupTable)
        require(!name.isEmpty(), "a group without a name was accepted");
    for (const CardRecord &card : deck.cards) {
        require(card.noteCount() >= 0 && card.noteCount() <= 5, "note count");
        require(card.groupIndex >= 0 && card.groupIndex <= std::max(deck.lastGroupIndex(), 0),
                "group index");
        for (const QString &field :
             {card.question1(), card.question2(), card.answer1(), card.answer2()})
            require(!hasLineBreakOrComma(field), "a field holds a line break or a comma");
        for (int i = 0; i < card.noteCount(); ++i)
            require(!hasLineBreakOrComma(card.note(i)), "a note");
    }
}

// What the window computes from the cards without a widget: display, caption, search, sort.
// The display and caption rules for the first cards only: they treat every card alike.
void exerciseTextRules(const CardDeck &deck) {
    constexpr size_t displayedCards = 16;
    for (size_t i = 0; i < deck.cards.size(); ++i) {
        const CardRecord &card = deck.cards[i];
        for (int side : {questionSide, answerSide}) {
            if (i >= displayedCards)
                break;
            for (bool full : {false, true}) {
                const QStringList lines = cardDisplayLines(card, side, full);
                require(lines.size() >= 3, "display lines");
                const CaptionContext context{.row = static_cast<int>(i),
                                             .rowCount = static_cast<int>(deck.cards.size()),
                                             .groupEntry = deck.GroupTable.value(card.groupIndex),
                                             .stateName = deck.checkStateNames[0],
                                             .stepFilter = QStringLiteral("全て"),
                                             .fileTitle = deck.fileTitle};
                require(!captionText(&card, side, full, context).isEmpty(), "caption");
            }
        }
        const QString key = deck.cards.front().question1();
        if (!key.isEmpty())
            MatchesSearchKey(card.question1(), card.answer1(), key);
    }
    // Each column's sorted order holds every card once, in the order of the list's comparison.
    const int cardCount = static_cast<int>(deck.cards.size());
    for (int column : {0, 1}) {
        const ColumnOrder order(deck, column);
        std::vector<int> visited;
        order.forEachOf(
            0, cardCount, [&visited](int record) { visited.push_back(record); }, [](int) {});
        require(visited.size() == deck.cards.size(), "a column order holds every card");
        const auto text = [&deck, column](int record) {
            const CardRecord &card = deck.card(record);
            return listSortKey(column == 0 ? card.question1View() : card.answer1View());
        };
        for (size_t i = 1; i < visited.size(); ++i)
            require(!sortsBefore(text(visited[i]), text(visited[i - 1])), "column order sorted");
    }
}

struct Workspace {
    Workspace() : path(folder.filePath(QStringLiteral("cards.txt"))) {
        require(folder.isValid(), "temporary folder");
    }
    QTemporaryDir folder{scratchTemplate()};
    QString path;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    static Workspace workspace;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    {
        QFile file(workspace.path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "open the card file");
        require(file.write(bytes) == bytes.size(), "write the card file");
    }

    // The program's own path: the file as the user chose it, the default and the smallest
    // capacity.
    for (std::int32_t dataMax : {defaultDataMax, 0}) {
        CardDeck deck;
        deck.dataFileName = workspace.path;
        deck.dataMax = dataMax;
        const std::optional<CardFileError> error = LoadCardData(deck);
        checkDeck(deck, error);
        if (!error) {
            require(deck.GroupTable.size() >= 1 + fixedGroupEntryCount, "fixed entries");
            exerciseTextRules(deck);
        }
    }

    // Valid UTF-8 is read as UTF-8: the same bytes through the code page 932 decoder too,
    // so that both decoders see every input.
    const QString asCp932 = cp932::decode(bytes);
    require(asCp932.size() <= bytes.size(), "code page 932 text is no longer than its bytes");
    CardDeck deck;
    deck.fileTitle = QStringLiteral("cards");
    checkDeck(deck, readCardText(asCp932, deck));
    return 0;
}
