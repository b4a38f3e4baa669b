#pragma once

#include "platform/save_result.h"

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <sys/types.h>
#include <utility>

// An open file or folder, closed when it goes.
class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd(fd) {}
    FileDescriptor(FileDescriptor &&other) noexcept : fd(std::exchange(other.fd, -1)) {}
    FileDescriptor &operator=(FileDescriptor &&other) noexcept {
        std::swap(fd, other.fd);
        return *this;
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    ~FileDescriptor();

    int get() const { return fd; }
    bool isOpen() const { return fd >= 0; }

private:
    int fd = -1;
};

// The system's reason for a failed file operation (an errno value), in the user's words where
// it is a common one.
QString fileFailureReason(int code);

// What is told where a folder, a device or a pipe stands in the place of a file.
QString notARegularFileReason();

// The bytes of the regular file `name` in `folder`, never read through a link nor from a
// pipe or a device; nothing where they cannot be read, and `failure` says why.
std::optional<QByteArray> readRegularFile(int folder, const QByteArray &name, QString &failure);

// Replaces the file `name` in the open `folder` with `bytes`, all or nothing: the bytes go to a
// temporary file of our own beside it and are synced to disk, and only then is the temporary
// file renamed over the name. Whatever stood there (a file, a link) is replaced, never
// followed. Where `mode` is given (the old file's), the new file takes it. Temporary files of
// ours that saves which ended midway left in the folder are removed first.
SaveResult replaceFile(int folder, const QByteArray &name, QByteArrayView bytes,
                       std::optional<mode_t> mode);

// Writes `bytes` over the regular file `name` in `folder` itself, for a folder that takes no
// new file. The old bytes are read first and put back when any step fails, so the file is the
// new one or the old one, never shorter nor mixed, unless the process is killed midway.
SaveResult writeInPlace(int folder, const QByteArray &name, QByteArrayView bytes);
