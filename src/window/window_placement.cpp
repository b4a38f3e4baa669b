#include "window/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {
struct Candidate {
    QPoint place;
    std::int64_t distance;
};

// The nearest place on one area: the top edge from the area's top down to where the
// reachable part still fits, the left edge so that the reachable width stays on the area.
Candidate nearestOn(const QRect &area, QPoint wanted, QSize outer, QSize reachable) {
    const QSize part = reachable.boundedTo(outer).boundedTo(area.size());
    const int leftmost = area.x() - (outer.width() - part.width());
    const int rightmost = area.x() + area.width() - part.width();
    const int lowest = area.y() + area.height() - part.height();
    const QPoint place(std::clamp(wanted.x(), std::min(leftmost, rightmost), rightmost),
                       std::clamp(wanted.y(), area.y(), std::max(area.y(), lowest)));
    const std::int64_t dx = static_cast<std::int64_t>(place.x()) - wanted.x();
    const std::int64_t dy = static_cast<std::int64_t>(place.y()) - wanted.y();
    return {place, std::abs(dx) + std::abs(dy)};
}
} // namespace

QPoint reachablePosition(QPoint wanted, QSize outer, QSize reachable, const QList<QRect> &areas) {
    Candidate best{wanted, std::numeric_limits<std::int64_t>::max()};
    for (const QRect &area : areas) {
        if (area.isEmpty())
            continue;
        const Candidate candidate = nearestOn(area, wanted, outer, reachable);
        if (candidate.distance < best.distance)
            best = candidate;
    }
    return best.place;
}
