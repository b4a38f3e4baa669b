#pragma once

#include <QIcon>

// The program's icon: a white flash card with the two check-mark colours lying on a blue
// one. data/mipora.svg draws the same picture for the desktop.
QIcon appIcon();

// The windows' icon, at the sizes a window manager shows it (16, 32 and 48): the installed
// "mipora" of the hicolor icon theme, or the drawn icon where none is installed (a build run
// from its own folder). The desktop entry names the theme's icon at every size.
QIcon applicationIcon();
