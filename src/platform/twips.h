#pragma once

inline constexpr int twipsPerInch = 1440;

// Twips at the given logical dots per inch, rounded to the nearest pixel.
int twipsToPixels(int twips, double dotsPerInch);
int pixelsToTwips(int pixels, double dotsPerInch);
