#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

// The list column a check press marks: on the hidden record column the answer side is meant.
inline int columnOfCheckPress(int column) { return std::min(column, 1); }

// What a check press makes of a cell: its side's new mark and the cell's new colour.
struct CheckPress {
    std::int16_t mark = 0;
    std::int32_t colour = 0;
};

// The cell's colour decides, not the stored mark: the first of the list colours (unset,
// check 1, check 2) equal to it is the mark it shows, and the press gives the next one round.
// When two list colours are equal, the cell always shows the first of them. A cell in none of
// the three colours gives nothing.
std::optional<CheckPress> checkPressOn(std::int32_t cellColour,
                                       const std::array<std::int32_t, 3> &listColours);
