/*
 * Gives an installed program a card folder the user can write to, then makes the folder holding it
 * the working folder, so that the relative card folder name resolves there.
 */
#include "startup/card_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

void prepareCardFolder(const QString &installedSamples, const QString &userDataFolder) {
    if (QDir(cardFolderName).exists() || !QDir(installedSamples).exists())
        return;
    const QDir target(QDir(userDataFolder).filePath(cardFolderName));
    // An existing target skips the copying but still reaches the change of working folder below.
    if (!target.exists()) {
        if (!target.mkpath(QStringLiteral(".")))
            return;
        const QDir samples(installedSamples);
        for (const QString &name : samples.entryList(QDir::Files)) {
            const QString copy = target.filePath(name);
            // QFile::copy carries the source's permissions over, so read-only samples would stay
            // read-only without the next step.
            if (QFile::copy(samples.filePath(name), copy))
                QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner |
                                                QFile::ReadGroup | QFile::ReadOther);
        }
    }
    QDir::setCurrent(userDataFolder);
}

QString installedSamplesFolder() {
    return QDir(QCoreApplication::applicationDirPath())
        .filePath(QStringLiteral("../share/mipora/") + cardFolderName);
}

QString userDataFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("mipora"));
}
