#pragma once

#include "platform/file_identity.h"
#include "platform/save_result.h"

#include <QByteArray>
#include <QString>

#include <optional>

// True when the view settings file's path names the card file itself: the same path, the same
// file through a link (symbolic or hard), or the file the card file was when it was loaded
// (`loadedCard`), under whatever name it has now. Such a view file is never read nor written.
bool isCardFileItself(const QString &viewPath, const QString &cardPath,
                      std::optional<FileIdentity> loadedCard = std::nullopt);

// Writes the whole file through a temporary one that replaces it only once every byte is
// written and synced, so a failed save leaves the previous file as it was. Only a regular file
// is ever replaced: a symbolic link at the path is replaced by the file itself, never followed;
// a folder, a device or a pipe there is left alone and the save fails, and so does a file that
// may not be written. Where the folder takes no new file but the file itself is writable, the
// file is written in place, and put back as it was when that fails.
SaveResult writeViewSettingsFile(const QString &path, const QByteArray &bytes);

// Keeps a copy of the file as "<path>.bak", replacing an older copy (a name too long for the
// ending is cut short to fit); done at once when there is no regular file to keep. Never
// reads through a link nor writes through one.
SaveResult keepBackup(const QString &path);
