#pragma once

#include <QString>

// The program's name on the desktop: its desktop entry is installed as
// org.example.Mipora.desktop, and windows that name it are matched to that entry.
inline const QString desktopEntryName = QStringLiteral("org.example.Mipora");

// Names the desktop entry the windows belong to and gives them the program's icon.
void presentToDesktop();
