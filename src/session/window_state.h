#pragma once

#include "session/list_mode.h"
#include "session/window_show_state.h"
#include "window/sorted_order.h"

#include <QString>

#include <cstdint>
#include <vector>

// Window geometry in twips, as the view settings file holds it.
struct TwipsGeometry {
    std::int16_t height = 0;
    std::int16_t width = 0;
    std::int16_t top = 0;
    std::int16_t left = 0;
};

// Where a window stands that the view settings file does not place, in twips.
inline constexpr std::int32_t defaultWindowTop = 500;
inline constexpr std::int32_t defaultWindowLeft = 500;

// The main window's state for the whole run. `questionShown` and `listPanelWidth` start as
// the start-up sets them, before anything lays out or shows the window.
struct WindowState {
    bool questionShown = false;
    bool startupDone = false;
    ListMode listMode = ListMode::quiet;
    int previousGroupIndex = 0;
    // One remembered list row per group selector entry.
    std::vector<int> savedRow;
    int savedColumn = 0;
    SortOrder sortOrder = SortOrder::readOrder;
    QString searchKey;
    int focusIndex = 0;
    std::int16_t listPanelWidth = 2000;
    TwipsGeometry restoreGeometry;
    // The place and state the view settings file gave, as read: where the window system
    // cannot tell them, a save writes these back.
    std::int32_t topRead = defaultWindowTop;
    std::int32_t leftRead = defaultWindowLeft;
    WindowShowState windowStateRead = WindowShowState::normal;
};
