#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

// Root writes whatever the mode bits say, so a child of root gives up root for the
// unprivileged "nobody" before it acts; a child of any other user acts as that user.
inline const passwd *unprivilegedUser() {
    return ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
}

inline bool becomeUnprivileged() {
    const passwd *user = unprivilegedUser();
    if (!user)
        return ::geteuid() != 0;
    return ::setgroups(0, nullptr) == 0 && ::setgid(user->pw_gid) == 0 &&
           ::setuid(user->pw_uid) == 0;
}

// Gives a folder and everything in it to the user the child becomes.
inline void handOver(const QString &path) {
    const passwd *user = unprivilegedUser();
    if (!user)
        return;
    [[maybe_unused]] const int owned =
        ::chown(QFile::encodeName(path).constData(), user->pw_uid, user->pw_gid);
    if (QFileInfo(path).isDir())
        for (const QString &entry :
             QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            handOver(QDir(path).filePath(entry));
}
