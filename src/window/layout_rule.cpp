/*
 * Splits a window of a given outer size into the list's rectangle and the display's beside it, by
 * arithmetic alone: moving and resizing are left to the caller.
 */
#include "window/layout_rule.h"

namespace {
constexpr int narrowestWidth = 3000;
constexpr int lowestHeight = 500;
constexpr int displayTop = 400;
constexpr int listLeft = 50;
} // namespace

WindowLayout layoutFor(int outerWidth, int outerHeight, int listPanelWidth) {
    WindowLayout layout;
    int width = outerWidth;
    // At a height of 500 or less a narrow window keeps its width. Otherwise the rectangles are
    // computed for the widened window.
    if (width < narrowestWidth && outerHeight > lowestHeight) {
        layout.widenTo = narrowestWidth;
        width = narrowestWidth;
    }
    // The test and the height differ by 20 twips on purpose: 1699 gives 500, 1700 gives 520.
    const int height = outerHeight - displayTop - 800 < 500 ? 500 : outerHeight - displayTop - 780;
    const int displayWidth = width < listPanelWidth + 500 ? 500 : width - 200 - listPanelWidth;
    layout.display = QRect(listPanelWidth + 50, displayTop, displayWidth, height);
    layout.list = QRect(listLeft, displayTop, listPanelWidth - listLeft, height);
    return layout;
}
