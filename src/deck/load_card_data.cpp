#include "deck/load_card_data.h"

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

    if (deck.GroupTable.isEmpty())
        deck.GroupTable.append(noGroupName);
    deck.GroupTable << QStringLiteral("未設定のみ") << QStringLiteral("チェック１のみ")
                    << QStringLiteral("チェック２のみ") << allCardsEntryName << searchEntryName;
    return std::nullopt;
}
