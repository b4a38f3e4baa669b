#pragma once

#include "platform/file_names.h"

#include <QString>

#include <optional>
#include <sys/stat.h>

// The device and inode of a file: what it stays under every name it is given later.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;

    bool operator==(const FileIdentity &) const = default;
};

// The identity of the file a path names, through links; nothing where no file can be seen.
inline std::optional<FileIdentity> fileIdentity(const QString &path) {
    struct stat status {};
    if (::stat(encodeFileName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}
