#pragma once

#include <QString>

#include <array>
#include <cstdint>

inline constexpr int gridColumnCount = 3;
// A cell whose background was never set, or was cleared, has no colour value of its own.
inline constexpr std::int32_t defaultCellColour = -1;

// Columns 0 and 1 hold texts; the hidden column 2 holds the card's record index, kept as a
// number so that finding a row's card needs no text conversion.
inline constexpr int recordColumn = 2;
inline constexpr int noRecord = -1;

struct GridRow {
    std::array<QString, 2> text;
    int record = noRecord;
    std::array<std::int32_t, gridColumnCount> colour{defaultCellColour, defaultCellColour,
                                                     defaultCellColour};
};
