#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <vector>

enum CheckState : std::int16_t { Unset = 0, Check1 = 1, Check2 = 2 };

inline constexpr int questionSide = 0;
inline constexpr int answerSide = 1;

struct CardRecord {
    QString question1;
    QString question2;
    QString answer1;
    QString answer2;
    std::array<QString, 5> notes;
    std::int32_t noteCount = 0;
    std::int16_t groupIndex = 0;
    std::array<std::int16_t, 2> checkState{Unset, Unset};
};

// The group table's capacity; five entries are always taken by the fixed ones.
inline constexpr int groupTableCapacity = 1501;
inline constexpr int fixedGroupEntryCount = 5;
inline constexpr int maxFileGroups = groupTableCapacity - fixedGroupEntryCount;
// Record indexes are 16-bit.
inline constexpr int maxCards = 32768;
inline constexpr std::int32_t defaultDataMax = 1500;

struct CardDeck {
    std::int32_t dataMax = defaultDataMax;
    QString dataFileName;
    QString fileTitle;

    // The decoded card file. The fields of the cards read from it refer into this text
    // instead of each holding a copy, so it must stay as it is for the deck's whole life.
    QString text;
    // Indexed by record index: the card's position among the file's cards.
    std::vector<CardRecord> cards;
    // The file's groups (or the one unnamed group), then the five fixed entries.
    QStringList GroupTable;
    std::array<QString, 4> checkStateNames;

    std::int32_t unsetColour = 0;
    std::int32_t check1Colour = 0;
    std::int32_t check2Colour = 0;

    int lastRecordIndex() const { return static_cast<int>(cards.size()) - 1; }
    int lastGroupIndex() const { return static_cast<int>(GroupTable.size()) - 1; }
};
