#pragma once

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <optional>

// Left to choose, Qt tries its Wayland platform first in a Wayland session or wherever a
// Wayland display is named, and warns at every start where that platform is not installed.
// The platform to ask Qt for instead, X's, when that is so; nothing where Qt's own choice
// stands: a platform asked for by name, or no Wayland to try.
std::optional<QByteArray> platformInstead(const QByteArray &asked, const QByteArray &sessionType,
                                          const QByteArray &waylandDisplay,
                                          const std::function<bool()> &waylandInstalled);

// Whether a Wayland platform plugin lies in one of the folders, or in the "platforms"
// folder of one of the plugin folders.
bool hasWaylandPlatform(const QStringList &platformFolders, const QStringList &pluginFolders);

// Before the application is made: asks for X where Qt would try a Wayland it does not have.
void choosePlatform();
