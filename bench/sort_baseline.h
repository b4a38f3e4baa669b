#pragma once

#include "deck/card_deck.h"

#include <benchmark/benchmark.h>

// The least a sort of the list could cost: std::stable_sort of one column's texts of every
// card, compared by character code. Copying the texts is not timed.
void stableSortTexts(benchmark::State &state, const CardDeck &deck, int column);
