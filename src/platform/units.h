#pragma once

#include "platform/twips.h"

#include <QColor>

#include <cstdint>

// Twips at the primary screen's logical resolution.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);

// Colour values are red + 256 green + 65536 blue.
QColor colourFromValue(std::int32_t value);
std::int32_t colourValue(const QColor &colour);

// Black or white, whichever stands out more from the background (by the colours' relative
// luminance): the text on a cell whose background is set, readable in any theme.
QColor readableTextColour(const QColor &background);
