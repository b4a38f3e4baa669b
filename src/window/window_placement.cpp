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

// The nearest start of an edge `length` long on a span of an area: wholly on the span when it
// fits. A longer edge keeps its first `reachable` pixels on the span; `fromStartOnly` (the
// height, whose start is the title bar) keeps its start from lying before the span's.
int nearestStart(int wanted, int length, int reachable, int spanStart, int spanLength,
                 bool fromStartOnly) {
    const auto start = static_cast<std::int64_t>(spanStart);
    const std::int64_t end = start + spanLength;
    std::int64_t lowest = start;
    std::int64_t highest = end - length;
    if (length > spanLength) {
        const int part = std::min({reachable, length, spanLength});
        lowest = fromStartOnly ? start : start - (length - part);
        highest = end - part;
    }
    return static_cast<int>(std::clamp<std::int64_t>(wanted, lowest, std::max(lowest, highest)));
}

// The nearest place on one area: the whole window on it where it fits, its reachable top
// left part where it does not. Its top edge never stands above the area.
Candidate nearestOn(const QRect &area, QPoint wanted, QSize outer, QSize reachable) {
    const QPoint place(
        nearestStart(wanted.x(), outer.width(), reachable.width(), area.x(), area.width(), false),
        nearestStart(wanted.y(), outer.height(), reachable.height(), area.y(), area.height(),
                     true));
    const std::int64_t dx = static_cast<std::int64_t>(place.x()) - wanted.x();
    const std::int64_t dy = static_cast<std::int64_t>(place.y()) - wanted.y();
    return {place, std::abs(dx) + std::abs(dy)};
}

// Whether every part of the rectangle lies on one of the areas: the areas' edges cut it into
// cells, and each cell lies on an area or on none.
bool whollyOn(const QRect &window, const QList<QRect> &areas) {
    QList<int> xs{window.left(), window.right() + 1};
    QList<int> ys{window.top(), window.bottom() + 1};
    for (const QRect &area : areas) {
        for (int x : {area.left(), area.right() + 1})
            if (x > window.left() && x <= window.right())
                xs << x;
        for (int y : {area.top(), area.bottom() + 1})
            if (y > window.top() && y <= window.bottom())
                ys << y;
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (qsizetype i = 0; i + 1 < xs.size(); ++i)
        for (qsizetype j = 0; j + 1 < ys.size(); ++j) {
            if (xs[i] == xs[i + 1] || ys[j] == ys[j + 1])
                continue;
            const QPoint cell(xs[i], ys[j]);
            if (std::none_of(areas.begin(), areas.end(),
                             [&cell](const QRect &area) { return area.contains(cell); }))
                return false;
        }
    return true;
}
} // namespace

QPoint reachablePosition(QPoint wanted, QSize outer, QSize reachable, const QList<QRect> &areas) {
    QList<QRect> shown;
    std::copy_if(areas.begin(), areas.end(), std::back_inserter(shown),
                 [](const QRect &area) { return !area.isEmpty(); });
    // A place at the ends of the int range has no rectangle: it lies on no area.
    const bool representable =
        static_cast<std::int64_t>(wanted.x()) + outer.width() <= std::numeric_limits<int>::max() &&
        static_cast<std::int64_t>(wanted.y()) + outer.height() <= std::numeric_limits<int>::max();
    if (shown.isEmpty() || (representable && whollyOn(QRect(wanted, outer), shown)))
        return wanted;
    Candidate best{wanted, std::numeric_limits<std::int64_t>::max()};
    for (const QRect &area : shown) {
        const Candidate candidate = nearestOn(area, wanted, outer, reachable);
        if (candidate.distance < best.distance)
            best = candidate;
    }
    return best.place;
}
