#include "platform/units.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace {
double screenDotsPerInch() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}
} // namespace

int twipsToPixels(int twips, double dotsPerInch) {
    return static_cast<int>(std::lround(twips * dotsPerInch / twipsPerInch));
}

int pixelsToTwips(int pixels, double dotsPerInch) {
    return static_cast<int>(std::lround(pixels * twipsPerInch / dotsPerInch));
}

int twipsToPixels(int twips) { return twipsToPixels(twips, screenDotsPerInch()); }

int pixelsToTwips(int pixels) { return pixelsToTwips(pixels, screenDotsPerInch()); }

QColor colourFromValue(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t colourValue(const QColor &colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}
