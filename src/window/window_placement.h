#pragma once

#include <QList>
#include <QRect>

// The smallest outer size, in twips, that a window from the view settings file is given:
// wide enough for a title bar with its buttons, and as low as the layout rule knows.
inline constexpr int smallestWindowWidth = 2000;
inline constexpr int smallestWindowHeight = 500;

// Where a window of the given outer size stands when it is asked to stand at `wanted`: there,
// when the whole window lies on the screens' available areas; else as near to `wanted` as
// the nearest area holds it: wholly on that area in each direction it fits, and with its top
// edge and the `reachable` part of its top left on it in a direction it is larger than the
// area. Without areas, at `wanted`.
QPoint reachablePosition(QPoint wanted, QSize outer, QSize reachable, const QList<QRect> &areas);
