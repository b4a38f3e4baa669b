#pragma once

#include <QByteArray>
#include <QString>

// Writes the whole file through a temporary one that replaces it only once every byte is
// written, so a failed save leaves the previous file as it was.
bool writeViewSettingsFile(const QString &path, const QByteArray &bytes);

// Keeps a copy of the file as "<path>.bak", replacing an older copy; true when there was no
// file to keep.
bool keepBackup(const QString &path);
