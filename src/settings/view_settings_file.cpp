#include "settings/view_settings_file.h"

#include "platform/text_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

bool writeViewSettingsFile(const QString &path, const QByteArray &bytes) {
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here and not unseen inside commit(),
    // which would then put the short file in place of the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!writeAll(file, bytes) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool keepBackup(const QString &path) {
    // Only a file can be kept: one that is gone leaves nothing to lose, and copying a pipe
    // would wait for a writer.
    if (!QFileInfo(path).isFile())
        return true;
    const QString backup = path + QStringLiteral(".bak");
    if (QFile::exists(backup) && !QFile::remove(backup))
        return false;
    return QFile::copy(path, backup);
}
