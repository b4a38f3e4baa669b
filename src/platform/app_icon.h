#pragma once

#include <QIcon>

// The program's icon: a white flash card with the two check-mark colours lying on a blue
// one. data/mipora.svg draws the same picture for the desktop.
QIcon appIcon();

// The icon the desktop shows for the program: the installed "mipora" of the hicolor icon
// theme, or the drawn icon where none is installed (a build run from its own folder).
QIcon applicationIcon();
