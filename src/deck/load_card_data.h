#pragma once

#include "deck/card_deck.h"
#include "deck/card_file_reader.h"

#include <array>
#include <optional>

inline const QString noGroupName = QStringLiteral("グループ名なし");
inline const QString searchEntryName = QStringLiteral("検索");
inline const QString allCardsEntryName = QStringLiteral("全表示");
// The entries of both selectors that stand for one check state, indexed by it.
inline const std::array<QString, 3> markedOnlyEntryNames{QStringLiteral("未設定のみ"),
                                                         QStringLiteral("チェック１のみ"),
                                                         QStringLiteral("チェック２のみ")};
// The step selector's last entry, after the three marked-only ones.
inline const QString allFilterEntryName = QStringLiteral("全て");
inline constexpr int lastStepFilterIndex = 3;

// The check state an entry named `name` stands for; -1 for any other name.
int markOfEntry(const QString &name);

void setDefaultListColours(CardDeck &deck);

// Builds the whole deck from `dataFileName` and `dataMax`.
std::optional<CardFileError> LoadCardData(CardDeck &deck);
