/*
 * Builds a deck in a fixed order: default names and colours, then the cards and groups read from
 * the file, then the five fixed entries behind those groups. A read error returns before these
 * entries are added.
 */
#include "deck/load_card_data.h"

#include <algorithm>

int markOfEntry(const QString &name) {
    const auto found = std::find(markedOnlyEntryNames.cbegin(), markedOnlyEntryNames.cend(), name);
    return found == markedOnlyEntryNames.cend()
               ? -1
               : static_cast<int>(found - markedOnlyEntryNames.cbegin());
}

void setDefaultListColours(CardDeck &deck) {
    deck.unsetColour = whiteColour;
    deck.check1Colour = yellowColour;
    deck.check2Colour = greenColour;
}

std::optional<CardFileError> LoadCardData(CardDeck &deck) {
    deck.checkStateNames = {QStringLiteral("未設定"), QStringLiteral("チェック１"),
                            QStringLiteral("チェック２"), QString()};
    setDefaultListColours(deck);

    if (std::optional<CardFileError> error = ReadCardFile(deck))
        return error;
    deck.fileIdentity = fileIdentity(deck.dataFileName);

    // Cards that follow no group line carry group index 0, so a file without groups needs one
    // entry there.
    if (deck.GroupTable.isEmpty())
        deck.GroupTable.append(noGroupName);
    for (const QString &name : markedOnlyEntryNames)
        deck.GroupTable << name;
    deck.GroupTable << allCardsEntryName << searchEntryName;
    return std::nullopt;
}
