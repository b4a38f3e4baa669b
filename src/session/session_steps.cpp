/*
 * Applies a check press to a card's mark in deck_ and works out which selector entry comes next or
 * before, the latter without changing any state.
 */
#include "session/study_session.h"

#include "deck/load_card_data.h"

std::optional<CheckPressed> StudySession::pressCheck(int record, int column,
                                                     std::int32_t cellColour) {
    // The cell's colour, not the stored mark, decides the new mark.
    const std::optional<CheckPress> press = checkPressOn(cellColour, deck_.markColours());
    if (!press)
        return std::nullopt;
    const int side = sideOfColumn(column);
    deck_.setMark(record, side, press->mark);
    return CheckPressed{.column = column, .side = side, .colour = press->colour};
}

// The selectors go round past either end.
int StudySession::nextGroupEntry(int entry) const {
    // With a last index of 4, entry 3 gives 4 and entry 4 gives 0.
    return entry == deck_.lastGroupIndex() ? 0 : entry + 1;
}

int StudySession::previousGroupEntry(int entry) const {
    return entry == 0 ? deck_.lastGroupIndex() : entry - 1;
}

int StudySession::nextStepFilterEntry(int entry) {
    return entry == lastStepFilterIndex ? 0 : entry + 1;
}
