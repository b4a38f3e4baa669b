/*
 * Converts lengths between twips and pixels, and colours between packed integers and QColor, and
 * picks black or white text for a background. The one-argument conversions look up the primary
 * screen's resolution on each call and hand it to the two-argument overloads.
 */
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

int twipsToPixels(int twips) { return twipsToPixels(twips, screenDotsPerInch()); }

int pixelsToTwips(int pixels) { return pixelsToTwips(pixels, screenDotsPerInch()); }

// The low byte is red, so 255 gives pure red; bits above the low 24 are ignored.
QColor colourFromValue(std::int32_t value) {
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

std::int32_t colourValue(const QColor &colour) {
    return colour.red() + 256 * colour.green() + 65536 * colour.blue();
}

QColor readableTextColour(const QColor &background) {
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.redF()) +
                             0.7152 * linear(background.greenF()) +
                             0.0722 * linear(background.blueF());
    // The contrast ratios with black, (L + 0.05) / 0.05, and with white, 1.05 / (L + 0.05).
    const bool blackContrastsMore = (luminance + 0.05) * (luminance + 0.05) >= 1.05 * 0.05;
    // Black wins from a luminance of about 0.179 up, where both contrasts are equal.
    return blackContrastsMore ? QColor(Qt::black) : QColor(Qt::white);
}
