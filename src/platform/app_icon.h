#pragma once

#include <QIcon>

// The program's icon: a white flash card with the two check-mark colours lying on a blue
// one. data/mipora.svg draws the same picture for the desktop.
QIcon appIcon();
