#include "window/saved_window_rule.h"

namespace {
constexpr int normalState = 0;
constexpr int maximisedState = 2;

int savedState(const WindowFacts &facts) {
    if (!facts.reportedState)
        return facts.stateRead;
    if (*facts.reportedState == normalState && facts.stateRead == maximisedState &&
        !facts.maximisedReported)
        return maximisedState;
    return *facts.reportedState;
}
} // namespace

SavedWindow savedWindow(const WindowFacts &facts) {
    SavedWindow saved{.state = savedState(facts), .geometry = facts.outer};
    if (saved.state != normalState)
        saved.geometry = facts.normal;
    if (!facts.positionKnown) {
        saved.geometry.top = facts.topRead;
        saved.geometry.left = facts.leftRead;
    }
    return saved;
}
