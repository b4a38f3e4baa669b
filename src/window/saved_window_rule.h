#pragma once

#include "session/window_show_state.h"

#include <cstdint>
#include <optional>

// A window's outer geometry in twips, as a save writes it.
struct SavedGeometry {
    std::int32_t height = 0;
    std::int32_t width = 0;
    std::int32_t top = 0;
    std::int32_t left = 0;
};

// What is known of the window when the view is saved.
struct WindowFacts {
    // The state the view settings file gave at start-up, normal without one.
    WindowShowState stateRead = WindowShowState::normal;
    // The state the window system reported last; empty while it has reported none.
    std::optional<WindowShowState> reportedState;
    // Whether the window system has reported the window maximised or full screen in this run.
    bool maximisedReported = false;
    // The outer geometry the window has now, and its normal one as the view file was read.
    SavedGeometry outer;
    SavedGeometry normal;
    // Whether the window system tells where a window stands; where it does not, the place
    // the view settings file gave (or the default place) is all that is known.
    bool positionKnown = true;
    std::int32_t topRead = 0;
    std::int32_t leftRead = 0;
};

struct SavedWindow {
    WindowShowState state = WindowShowState::normal;
    SavedGeometry geometry;
};

// The state a save writes is the one the window system reports, never one only asked for: a
// window manager may leave a request to minimise or maximise unanswered. A maximised state
// read from the file stands until the window system has shown the window maximised once, so
// a compositor that does not restore it does not lose it. A minimised or maximised window
// writes its normal geometry; a place the window system cannot tell is written as read.
SavedWindow savedWindow(const WindowFacts &facts);
