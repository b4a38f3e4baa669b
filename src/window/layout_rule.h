#pragma once

#include <QRect>

#include <optional>

// Where the list and the display go in a window of the given outer size, all in twips.
struct WindowLayout {
    std::optional<int> widenTo; // a narrow window is first widened to this width
    QRect display;
    QRect list;
};

WindowLayout layoutFor(int outerWidth, int outerHeight, int listPanelWidth);
