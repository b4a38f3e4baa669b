#pragma once

#include <QColor>

#include <cstdint>

inline constexpr int twipsPerInch = 1440;

// Twips at the given logical dots per inch, rounded to the nearest pixel.
int twipsToPixels(int twips, double dotsPerInch);
int pixelsToTwips(int pixels, double dotsPerInch);

// The same at the primary screen's logical resolution.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

// Colour values are red + 256 green + 65536 blue.
QColor colourFromValue(std::int32_t value);
std::int32_t colourValue(const QColor &colour);

// Black or white, whichever stands out more from the background (by the colours' relative
// luminance): the text on a cell whose background is set, readable in any theme.
QColor readableTextColour(const QColor &background);
