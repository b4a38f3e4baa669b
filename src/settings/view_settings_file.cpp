#include "settings/view_settings_file.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {
// What stands at a path, the path itself and not what a link there names.
enum class Entry { Nothing, RegularFile, Link, Other };

struct EntryAt {
    Entry kind = Entry::Nothing;
    nlink_t links = 0;
};

EntryAt entryAt(const QString &path) {
    struct stat status {};
    // A path that cannot be looked at is treated as free: the write then fails with the
    // reason the system gives for it.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    if (S_ISREG(status.st_mode))
        return {Entry::RegularFile, status.st_nlink};
    return {S_ISLNK(status.st_mode) ? Entry::Link : Entry::Other, status.st_nlink};
}

SaveResult notARegularFile() {
    return SaveResult::failed(QStringLiteral(
        "この場所にあるのは通常のファイルではありません（フォルダ、デバイス、パイプなど）。"));
}

// Writing in place gives up the all-or-nothing replacement, so it is only for a regular file
// that no other name shares: a link would carry the bytes to another file.
bool mayWriteInPlace(const QString &path) {
    const EntryAt entry = entryAt(path);
    return entry.kind == Entry::RegularFile && entry.links == 1;
}

// The system's reason for a failed write, in the user's words where it is a common one: the
// toolkit gives none once its own write has failed.
QString writeFailure(int code, const QString &fallback) {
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
    default:
        return code ? QString::fromLocal8Bit(std::strerror(code)) : fallback;
    }
}

SaveResult writeThrough(QSaveFile &file, const QByteArray &bytes) {
    errno = 0;
    if (!writeAll(file, bytes) || !file.flush()) {
        const QString reason = writeFailure(errno, file.errorString());
        file.cancelWriting();
        return SaveResult::failed(reason);
    }
    if (!file.commit())
        return SaveResult::failed(file.errorString());
    return SaveResult::done();
}
} // namespace

bool isCardFileItself(const QString &viewPath, const QString &cardPath) {
    const auto absolute = [](const QString &path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
    if (absolute(viewPath) == absolute(cardPath))
        return true;
    struct stat view {};
    struct stat card {};
    return ::stat(QFile::encodeName(viewPath).constData(), &view) == 0 &&
           ::stat(QFile::encodeName(cardPath).constData(), &card) == 0 &&
           view.st_dev == card.st_dev && view.st_ino == card.st_ino;
}

SaveResult writeViewSettingsFile(const QString &path, const QByteArray &bytes) {
    const EntryAt entry = entryAt(path);
    if (entry.kind == Entry::Other)
        return notARegularFile();
    // The toolkit's save would follow a link and replace what it names, in any folder: the
    // link goes, and the file takes its place. What the link named stays as it was.
    if (entry.kind == Entry::Link) {
        QFile link(path);
        if (!link.remove())
            return SaveResult::failed(QStringLiteral("この場所にあるリンクを置き換えられません: %1")
                                          .arg(link.errorString()));
    }
    // Unbuffered, so that a write the disk refuses fails here and not unseen inside commit(),
    // which would then put the short file in place of the good one.
    constexpr QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Unbuffered;
    QSaveFile file(path);
    if (file.open(mode))
        return writeThrough(file, bytes);
    // A folder that takes no new file, while the file itself may be written: in place.
    const QString reason = file.errorString();
    if (QFileInfo(QFileInfo(path).path()).isWritable() || !mayWriteInPlace(path))
        return SaveResult::failed(reason);
    QSaveFile inPlace(path);
    inPlace.setDirectWriteFallback(true);
    if (!inPlace.open(mode))
        return SaveResult::failed(inPlace.errorString());
    return writeThrough(inPlace, bytes);
}

SaveResult keepBackup(const QString &path) {
    // Only a file can be kept: one that is gone leaves nothing to lose, a link is never read
    // through for it, and copying a pipe would wait for a writer.
    if (entryAt(path).kind != Entry::RegularFile)
        return SaveResult::done();
    const QString backup = path + QStringLiteral(".bak");
    const auto cannotKeep = [&backup](const QString &reason) {
        return SaveResult::failed(
            QStringLiteral("バックアップ %1 を作れません: %2").arg(backup, reason));
    };
    QFile original(path);
    if (!original.open(QIODevice::ReadOnly))
        return cannotKeep(original.errorString());
    const QByteArray bytes = original.readAll();
    if (original.error() != QFileDevice::NoError)
        return cannotKeep(original.errorString());
    // The copy is written as the view file is: whole or not at all, never through a link.
    const SaveResult kept = writeViewSettingsFile(backup, bytes);
    return kept ? kept : cannotKeep(kept.reason());
}
