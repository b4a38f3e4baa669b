#include "settings/file_replacement.h"

#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// ".mipora-save-XXXXXX.tmp": short, so that it fits wherever the file it replaces fits; hidden;
// and of a form that no file of the user's takes by chance, so that one left behind may go.
constexpr QByteArrayView temporaryPrefix = ".mipora-save-";
constexpr QByteArrayView temporarySuffix = ".tmp";
constexpr qsizetype temporaryRandomLength = 6;
constexpr QByteArrayView nameCharacters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isTemporaryName(QByteArrayView name) {
    if (name.size() != temporaryPrefix.size() + temporaryRandomLength + temporarySuffix.size() ||
        !name.startsWith(temporaryPrefix) || !name.endsWith(temporarySuffix))
        return false;
    const QByteArrayView random = name.sliced(temporaryPrefix.size(), temporaryRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return nameCharacters.contains(c); });
}

QByteArray randomTemporaryName() {
    QByteArray name = temporaryPrefix.toByteArray();
    for (qsizetype i = 0; i < temporaryRandomLength; ++i)
        name += nameCharacters[QRandomGenerator::system()->bounded(
            static_cast<int>(nameCharacters.size()))];
    return name + temporarySuffix.toByteArray();
}

SaveResult failedWith(int code) { return SaveResult::failed(fileFailureReason(code)); }

// Writes every byte from the start of the file on; 0, or the errno of the write that failed.
// `written` counts the bytes that reached the file.
int writeFromStart(int file, QByteArrayView bytes, qsizetype &written) {
    written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(file, bytes.data() + written,
                                   static_cast<size_t>(bytes.size() - written), written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        written += n;
    }
    return 0;
}

std::optional<QByteArray> readWhole(int file) {
    QByteArray bytes;
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t n = ::pread(file, buffer.data(), buffer.size(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(buffer.data(), n);
    }
}

// A save holds its temporary file locked until the file is renamed or removed, so one that no
// save holds was left by a save that ended midway.
void removeIfLeftBehind(int folder, const char *name) {
    const FileDescriptor file(
        ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened {};
    if (!file.isOpen() || ::fstat(file.get(), &opened) != 0 || !S_ISREG(opened.st_mode) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // Only the file that was locked, not one that has taken its name since.
    struct stat named {};
    if (::fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        ::unlinkat(folder, name, 0);
}

void removeLeftTemporaries(int folder) {
    const int listing = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0)
        return;
    DIR *entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    while (const dirent *entry = ::readdir(entries))
        if (isTemporaryName(entry->d_name))
            removeIfLeftBehind(folder, entry->d_name);
    ::closedir(entries);
}

struct Temporary {
    FileDescriptor file;
    QByteArray name;
};

// A new temporary file in the folder, locked for as long as it is open; nothing, with errno
// set, where the folder takes no new file.
std::optional<Temporary> createTemporary(int folder, mode_t mode) {
    constexpr int attempts = 100;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        QByteArray name = randomTemporaryName();
        FileDescriptor file(::openat(folder, name.constData(),
                                     O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!file.isOpen() && errno == EEXIST)
            continue;
        if (!file.isOpen())
            return std::nullopt;
        // Another save may have taken it for one left behind before the lock was ours: then
        // it is gone, and another name is made. Without locks, no save removes any.
        struct stat status {};
        if (::flock(file.get(), LOCK_EX) == 0 && ::fstat(file.get(), &status) == 0 &&
            status.st_nlink == 0)
            continue;
        return Temporary{std::move(file), std::move(name)};
    }
    errno = EEXIST;
    return std::nullopt;
}
} // namespace

FileDescriptor::~FileDescriptor() {
    if (fd >= 0)
        ::close(fd);
}

QString fileFailureReason(int code) {
    switch (code) {
    case ENOSPC:
        return QStringLiteral("ディスクに空きがありません。");
    case EDQUOT:
        return QStringLiteral("ディスクの使用量が割り当ての上限に達しました。");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます。");
    case EIO:
        return QStringLiteral("ディスクの読み書きでエラーが発生しました。");
    case EROFS:
        return QStringLiteral("読み取り専用のディスクです。");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません。");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます。");
    default:
        return QString::fromLocal8Bit(std::strerror(code));
    }
}

QString notARegularFileReason() {
    return QStringLiteral(
        "この場所にあるのは通常のファイルではありません（フォルダ、デバイス、パイプなど）。");
}

std::optional<QByteArray> readRegularFile(int folder, const QByteArray &name, QString &failure) {
    const FileDescriptor file(::openat(folder, name.constData(),
                                       O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0) {
        failure = fileFailureReason(errno);
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        failure = notARegularFileReason();
        return std::nullopt;
    }
    std::optional<QByteArray> bytes = readWhole(file.get());
    if (!bytes)
        failure = fileFailureReason(errno);
    return bytes;
}

SaveResult replaceFile(int folder, const QByteArray &name, QByteArrayView bytes,
                       std::optional<mode_t> mode) {
    removeLeftTemporaries(folder);
    // Until it takes the old file's mode, the new file is its owner's alone.
    std::optional<Temporary> temporary = createTemporary(folder, mode ? 0600 : 0666);
    if (!temporary)
        return failedWith(errno);
    const int file = temporary->file.get();
    qsizetype written = 0;
    int failure = writeFromStart(file, bytes, written);
    // A mode that cannot be given leaves the file readable by its owner: nothing is lost.
    if (!failure && mode)
        ::fchmod(file, *mode & 07777);
    if (!failure && ::fsync(file) != 0)
        failure = errno;
    if (!failure && ::renameat(folder, temporary->name.constData(), folder, name.constData()) != 0)
        failure = errno;
    if (failure) {
        ::unlinkat(folder, temporary->name.constData(), 0);
        return failedWith(failure);
    }
    // The new name reaches the disk with the folder; one opened for search alone cannot be
    // synced, and the file system writes it in its own time.
    ::fsync(folder);
    return SaveResult::done();
}

SaveResult writeInPlace(int folder, const QByteArray &name, QByteArrayView bytes) {
    const FileDescriptor file(::openat(folder, name.constData(),
                                       O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat status {};
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0)
        return failedWith(errno);
    if (!S_ISREG(status.st_mode))
        return SaveResult::failed(notARegularFileReason());
    const std::optional<QByteArray> old = readWhole(file.get());
    if (!old)
        return failedWith(errno);

    qsizetype written = 0;
    int failure = writeFromStart(file.get(), bytes, written);
    bool shortened = false;
    if (!failure && bytes.size() < old->size()) {
        shortened = ::ftruncate(file.get(), bytes.size()) == 0;
        failure = shortened ? 0 : errno;
    }
    if (!failure && ::fsync(file.get()) != 0)
        failure = errno;
    if (!failure)
        return SaveResult::done();

    // Back to the old bytes: those written over, and the old length. Writing back only where
    // new bytes went stays within the file size limit that let them be written.
    const qsizetype changed = shortened ? old->size() : std::min(written, old->size());
    qsizetype restored = 0;
    const bool putBack =
        writeFromStart(file.get(), QByteArrayView(*old).first(changed), restored) == 0 &&
        ::ftruncate(file.get(), old->size()) == 0 && ::fsync(file.get()) == 0;
    const QString reason = fileFailureReason(failure);
    return SaveResult::failed(
        putBack ? reason : reason + QStringLiteral("\nファイルを元の内容に戻せませんでした。"));
}
