/*
 * Steps a cell's colour on to the next of the three list colours.
 */
#include "window/mark_rule.h"

std::optional<CheckPress> checkPressOn(std::int32_t cellColour,
                                       const std::array<std::int32_t, 3> &listColours) {
    const auto found = std::find(listColours.cbegin(), listColours.cend(), cellColour);
    if (found == listColours.cend())
        return std::nullopt;
    // Unset, check 1, check 2, and round again.
    const auto mark = static_cast<std::int16_t>((found - listColours.cbegin() + 1) % 3);
    // With colours {10, 20, 30}, a cell of 30 is found at 2, giving mark 0 and colour 10.
    return CheckPress{.mark = mark, .colour = listColours[static_cast<size_t>(mark)]};
}
