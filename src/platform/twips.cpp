#include "platform/twips.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Sizes come from files typed by hand: the result is held to what an int can take.
int roundedToInt(double value) {
    return static_cast<int>(std::clamp(std::round(value),
                                       static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}
} // namespace

int twipsToPixels(int twips, double dotsPerInch) {
    return roundedToInt(twips * dotsPerInch / twipsPerInch);
}

int pixelsToTwips(int pixels, double dotsPerInch) {
    return roundedToInt(pixels * static_cast<double>(twipsPerInch) / dotsPerInch);
}
