/*
 * Decides from environment variables and the plugin folders on disk whether Qt is to be pointed at
 * X, and passes that on through QT_QPA_PLATFORM. The decision takes its inputs as arguments;
 * choosePlatform gathers them and writes the result. Qt reads the variable while the application
 * object is constructed, so a later call changes nothing.
 */
#include "platform/qt_platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#include <algorithm>

namespace {
// What a platform plugin's metadata names itself; read without loading the library.
bool isWaylandPlatform(const QString &file) {
    const QJsonObject metaData = QPluginLoader(file).metaData();
    // A file that is no Qt plugin has empty metadata, and each lookup on it falls through to
    // false. The key must match whole: "wayland-egl" alone does not count.
    return metaData.value(u"IID").toString().contains(u"QPA.QPlatformIntegrationFactory") &&
           metaData.value(u"MetaData")
               .toObject()
               .value(u"Keys")
               .toArray()
               .contains(QStringLiteral("wayland"));
}

bool holdsWaylandPlatform(const QString &folder) {
    const QDir dir(folder);
    // A missing folder lists no files and so holds no plugin.
    const QStringList files = dir.entryList(QDir::Files);
    return std::any_of(files.begin(), files.end(), [&dir](const QString &file) {
        return isWaylandPlatform(dir.filePath(file));
    });
}
} // namespace

std::optional<QByteArray> platformInstead(const QByteArray &asked, const QByteArray &sessionType,
                                          const QByteArray &waylandDisplay,
                                          const std::function<bool()> &waylandInstalled) {
    // Either sign of Wayland is enough: session "x11" with display "wayland-0" still goes on.
    if (!asked.isEmpty() || (sessionType != "wayland" && waylandDisplay.isEmpty()))
        return std::nullopt;
    // Called only once Wayland is in play, so other starts skip the disk scan.
    if (waylandInstalled())
        return std::nullopt;
    return QByteArray("xcb");
}

bool hasWaylandPlatform(const QStringList &platformFolders, const QStringList &pluginFolders) {
    QStringList folders = platformFolders;
    for (const QString &folder : pluginFolders)
        folders << QDir(folder).filePath(QStringLiteral("platforms"));
    return std::any_of(folders.begin(), folders.end(), holdsWaylandPlatform);
}

void choosePlatform() {
    const auto installed = [] {
        const QString platformFolder = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
        // An empty path must not get into the list: QDir would take it for the working directory.
        return hasWaylandPlatform(platformFolder.isEmpty() ? QStringList()
                                                           : QStringList{platformFolder},
                                  QCoreApplication::libraryPaths());
    };
    if (const std::optional<QByteArray> platform =
            platformInstead(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"),
                            qgetenv("WAYLAND_DISPLAY"), installed))
        qputenv("QT_QPA_PLATFORM", *platform);
}
