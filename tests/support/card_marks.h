#pragma once

#include "deck/card_deck.h"

#include <cstdint>
#include <map>
#include <utility>

// Colours as the deck and the view settings file hold them: red + 256 green + 65536 blue.
inline constexpr std::int32_t white = 255 + 256 * 255 + 65536 * 255;
inline constexpr std::int32_t yellow = 255 + 256 * 255;
inline constexpr std::int32_t green = 256 * 255;

// The marked sides of a deck, {card, side} to state; unmarked sides are left out.
using Marks = std::map<std::pair<int, int>, int>;

inline Marks marksOf(const CardDeck &deck) {
    Marks marks;
    for (int card = 0; card <= deck.lastRecordIndex(); ++card)
        for (int side : {questionSide, answerSide})
            if (const int state = deck.markOf(card, side))
                marks[{card, side}] = state;
    return marks;
}
