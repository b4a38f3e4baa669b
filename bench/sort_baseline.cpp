/*
 * Gathers one column's texts once, then times the sorting of a fresh copy in each round.
 */
#include "sort_baseline.h"

#include <algorithm>
#include <vector>

void stableSortTexts(benchmark::State &state, const CardDeck &deck, int column) {
    std::vector<QString> texts;
    texts.reserve(deck.cards.size());
    for (const CardRecord &card : deck.cards)
        texts.push_back(column == 0 ? card.question1() : card.answer1());
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting the same vector again would time input already in order.
        std::vector<QString> copy = texts;
        state.ResumeTiming();
        std::stable_sort(copy.begin(), copy.end(), [](const QString &a, const QString &b) {
            return QStringView(a).compare(QStringView(b)) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
        state.PauseTiming();
        // Lets go of the strings while the clock is stopped; at the end of the loop body their
        // release would be timed.
        copy = {};
        state.ResumeTiming();
    }
}
