#pragma once

// What the program sets up once its application object exists and before the card file is
// chosen: its name and icon for the desktop, the toolkit's Japanese translation, the Japanese
// font names mapped to installed fonts, and the user's card folder. The program's main and
// the start-up probes of the benchmarks all go through it, so that they measure one start.
// It sets the allocator too, before the card file is read.
void prepareApplication();
