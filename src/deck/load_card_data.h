#pragma once

#include "deck/card_deck.h"
#include "deck/card_file_reader.h"

#include <optional>

// The colour values of the list cells by check state.
inline constexpr std::int32_t whiteColour = 0xFFFFFF;
inline constexpr std::int32_t yellowColour = 0x00FFFF;
inline constexpr std::int32_t greenColour = 0x00FF00;

inline const QString noGroupName = QStringLiteral("グループ名なし");
inline const QString searchEntryName = QStringLiteral("検索");
inline const QString allCardsEntryName = QStringLiteral("全表示");

void setDefaultListColours(CardDeck &deck);

// Builds the whole deck from `dataFileName` and `dataMax`.
std::optional<CardFileError> LoadCardData(CardDeck &deck);
