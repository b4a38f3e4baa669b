/*
 * Settles the state first, picks the geometry that goes with it, and overlays the place last.
 */
#include "window/saved_window_rule.h"

namespace {
WindowShowState savedState(const WindowFacts &facts) {
    if (!facts.reportedState)
        return facts.stateRead;
    // Maximised read, normal reported and maximised never reported gives maximised; a minimised
    // report is taken as it is.
    if (*facts.reportedState == WindowShowState::normal &&
        facts.stateRead == WindowShowState::maximised && !facts.maximisedReported)
        return WindowShowState::maximised;
    return *facts.reportedState;
}
} // namespace

SavedWindow savedWindow(const WindowFacts &facts) {
    SavedWindow saved{.state = savedState(facts), .geometry = facts.outer};
    if (saved.state != WindowShowState::normal)
        saved.geometry = facts.normal;
    if (!facts.positionKnown) {
        saved.geometry.top = facts.topRead;
        saved.geometry.left = facts.leftRead;
    }
    return saved;
}
