#include "settings/view_settings_file.h"

#include "platform/text_file.h"

#include <QFile>
#include <QSaveFile>

bool writeViewSettingsFile(const QString &path, const QStringList &lines) {
    QSaveFile file(path);
    // Unbuffered, so that a write the disk refuses fails here and not unseen inside commit(),
    // which would then put the short file in place of the good one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!writeLines(file, lines) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool keepBackup(const QString &path) {
    const QString backup = path + QStringLiteral(".bak");
    if (QFile::exists(backup) && !QFile::remove(backup))
        return false;
    return QFile::copy(path, backup);
}
