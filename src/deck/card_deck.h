#pragma once

#include "platform/file_identity.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

enum CheckState : std::int16_t { Unset = 0, Check1 = 1, Check2 = 2 };

inline constexpr int questionSide = 0;
inline constexpr int answerSide = 1;

// A card: where its fields stand in its line of the deck's text. Thirty thousand cards cost
// no more than the text itself and a few bytes each.
class CardRecord {
public:
    // The card of a card line; it refers into the line's text, which must outlive it. Fields
    // are the comma-separated parts, of which the first nine are kept.
    static CardRecord fromLine(QStringView line);
    // The same card of a line whose commas are known: the line runs from `lineStart` to
    // `lineEnd` of `text`, and `commas` are the positions in `text` of its commas, in order.
    static CardRecord fromSeparatedLine(QStringView text, qsizetype lineStart, qsizetype lineEnd,
                                        std::span<const qsizetype> commas);

    QString question1() const { return field(0); }
    QString question2() const { return field(1); }
    QString answer1() const { return field(2); }
    QString answer2() const { return field(3); }
    // The notes, from 0 to noteCount() - 1.
    QString note(int index) const { return field(4 + index); }
    int noteCount() const { return fieldCount > 4 ? fieldCount - 4 : 0; }
    // The same texts as views, for loops over the whole deck.
    QStringView question1View() const { return view(0); }
    QStringView answer1View() const { return view(2); }

    std::int16_t groupIndex = 0;
    std::array<std::int16_t, 2> checkState{Unset, Unset};
    // The check state of one side, questionSide or answerSide.
    std::int16_t markOf(int side) const { return checkState[static_cast<size_t>(side)]; }
    void setMark(int side, std::int16_t mark) { checkState[static_cast<size_t>(side)] = mark; }

private:
    static constexpr int keptFields = 9;
    // Views into the deck's text: no copy and no allocation.
    QStringView view(int index) const {
        if (index >= fieldCount)
            return {};
        const std::int32_t from = start[static_cast<size_t>(index)];
        return {line + from, start[static_cast<size_t>(index) + 1] - 1 - from};
    }
    QString field(int index) const {
        const QStringView text = view(index);
        return text.isEmpty() ? QString() : QString::fromRawData(text.data(), text.size());
    }

    // Declared beside the small public members so that they share one word.
    std::int8_t fieldCount = 0;
    const QChar *line = nullptr;
    // Field i runs from start[i] to the comma before start[i + 1].
    std::array<std::int32_t, keptFields + 1> start{};
};
static_assert(sizeof(CardRecord) <= 56, "a card should cost no more than its positions");

// The group table's capacity; five entries are always taken by the fixed ones.
inline constexpr int groupTableCapacity = 1501;
inline constexpr int fixedGroupEntryCount = 5;
inline constexpr int maxFileGroups = groupTableCapacity - fixedGroupEntryCount;
// Record indexes are 16-bit.
inline constexpr int maxCards = 32768;
inline constexpr std::int32_t defaultDataMax = 1500;

// The colour values of the list cells by check state, as they are before a file sets them.
inline constexpr std::int32_t whiteColour = 0xFFFFFF;
inline constexpr std::int32_t yellowColour = 0x00FFFF;
inline constexpr std::int32_t greenColour = 0x00FF00;

struct CardDeck {
    std::int32_t dataMax = defaultDataMax;
    QString dataFileName;
    QString fileTitle;
    // The card file as it was read: the same file whatever it is named later.
    std::optional<FileIdentity> fileIdentity;

    // The decoded card file. The cards read from it refer into this text instead of each
    // holding copies of their fields, so it must stay as it is for the deck's whole life.
    QString text;
    // Indexed by record index: the card's position among the file's cards.
    std::vector<CardRecord> cards;
    // The file's groups (or the one unnamed group), then the five fixed entries.
    QStringList GroupTable;
    std::array<QString, 4> checkStateNames;

    std::int32_t unsetColour = 0;
    std::int32_t check1Colour = 0;
    std::int32_t check2Colour = 0;

    // The list cells' colours, indexed by check state.
    std::array<std::int32_t, 3> markColours() const {
        return {unsetColour, check1Colour, check2Colour};
    }

    // The card of a record index, from 0 to lastRecordIndex().
    CardRecord &card(int record) { return cards[static_cast<size_t>(record)]; }
    const CardRecord &card(int record) const { return cards[static_cast<size_t>(record)]; }
    std::int16_t markOf(int record, int side) const { return card(record).markOf(side); }
    void setMark(int record, int side, std::int16_t mark) { card(record).setMark(side, mark); }
    const QString &checkStateName(int mark) const {
        return checkStateNames[static_cast<size_t>(mark)];
    }

    int lastRecordIndex() const { return static_cast<int>(cards.size()) - 1; }

    // The record indexes from `first` to before `last` of the cards in a group. Cards keep the
    // file's order, in which group indexes never decrease: a group's cards stand together.
    std::pair<int, int> recordsOfGroup(int groupIndex) const {
        const auto first = std::lower_bound(
            cards.cbegin(), cards.cend(), groupIndex,
            [](const CardRecord &card, int group) { return card.groupIndex < group; });
        const auto last = std::upper_bound(
            first, cards.cend(), groupIndex,
            [](int group, const CardRecord &card) { return group < card.groupIndex; });
        return {static_cast<int>(first - cards.cbegin()), static_cast<int>(last - cards.cbegin())};
    }
    int lastGroupIndex() const { return static_cast<int>(GroupTable.size()) - 1; }
};
