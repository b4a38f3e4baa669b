#include "settings/view_settings_file.h"

#include "platform/file_names.h"
#include "settings/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// What stands at a name in a folder, the name itself and not what a link there names.
enum class Entry { Nothing, RegularFile, Link, Other };

struct EntryAt {
    Entry kind = Entry::Nothing;
    nlink_t links = 0;
    mode_t mode = 0;
};

EntryAt entryAt(int folder, const QByteArray &name) {
    struct stat status {};
    // A name that cannot be looked at is treated as free: the write then fails with the
    // reason the system gives for it.
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return {};
    const Entry kind = S_ISREG(status.st_mode)   ? Entry::RegularFile
                       : S_ISLNK(status.st_mode) ? Entry::Link
                                                 : Entry::Other;
    return {kind, status.st_nlink, status.st_mode};
}

// The folder of a file, held open for every step of a save: each names the same folder, and
// names the file by its own name alone, so that a full path at the system's limit still
// leaves room for the temporary file's name.
struct FileInFolder {
    FileDescriptor folder;
    QByteArray name;
};

FileInFolder openFolderOf(const QString &path) {
    const QFileInfo file(path);
    const QByteArray folder = encodeFileName(file.absolutePath());
    FileDescriptor opened(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A folder that may be entered but not listed takes a save all the same.
    if (!opened.isOpen() && errno == EACCES)
        opened = FileDescriptor(::open(folder.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return {std::move(opened), encodeFileName(file.fileName())};
}

bool mayWrite(int folder, const char *name) {
    return ::faccessat(folder, name, W_OK, AT_EACCESS) == 0;
}

// "<path>.bak"; where the file's name leaves no room for the ending, the name is cut short by
// whole characters first, so that a view file at the longest name still gets its copy.
QString backupPath(const QString &path) {
    const QString original = QFileInfo(path).fileName();
    const QString ending = QStringLiteral(".bak");
    QString name = original;
    while (!name.isEmpty() && encodeFileName(name + ending).size() > NAME_MAX)
        name.chop(name.size() > 1 && name.back().isLowSurrogate() ? 2 : 1);
    return path.chopped(original.size()) + name + ending;
}
} // namespace

bool isCardFileItself(const QString &viewPath, const QString &cardPath,
                      std::optional<FileIdentity> loadedCard) {
    const auto absolute = [](const QString &path) {
        return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    };
    if (absolute(viewPath) == absolute(cardPath))
        return true;
    const std::optional<FileIdentity> view = fileIdentity(viewPath);
    return view && (view == loadedCard || view == fileIdentity(cardPath));
}

SaveResult writeViewSettingsFile(const QString &path, const QByteArray &bytes) {
    const auto [folder, name] = openFolderOf(path);
    if (!folder.isOpen())
        return SaveResult::failed(fileFailureReason(errno));
    const EntryAt entry = entryAt(folder.get(), name);
    if (entry.kind == Entry::Other)
        return SaveResult::failed(notARegularFileReason());
    if (entry.kind != Entry::RegularFile)
        return replaceFile(folder.get(), name, bytes, std::nullopt);
    // A file the user made read-only is left as it is, and so is any file on a read-only disk.
    if (!mayWrite(folder.get(), name.constData()))
        return SaveResult::failed(fileFailureReason(errno));
    // A folder that takes no new file, while the file itself may be written: in place, but not
    // a file that another name shares, which the bytes would reach too.
    if (entry.links == 1 && !mayWrite(folder.get(), "."))
        return writeInPlace(folder.get(), name, bytes);
    return replaceFile(folder.get(), name, bytes, entry.mode);
}

SaveResult keepBackup(const QString &path) {
    const QString backup = backupPath(path);
    const auto cannotKeep = [&backup](const QString &reason) {
        return SaveResult::failed(
            QStringLiteral("バックアップ %1 を作れません: %2").arg(backup, reason));
    };
    const auto [folder, name] = openFolderOf(path);
    // Only a file can be kept: one that is gone leaves nothing to lose, a link is never read
    // through for it, and copying a pipe would wait for a writer.
    if (!folder.isOpen() || entryAt(folder.get(), name).kind != Entry::RegularFile)
        return SaveResult::done();
    QString failure;
    const std::optional<QByteArray> bytes = readRegularFile(folder.get(), name, failure);
    if (!bytes)
        return cannotKeep(failure);
    // The copy is written as the view file is: whole or not at all, never through a link.
    const SaveResult kept = writeViewSettingsFile(backup, *bytes);
    return kept ? kept : cannotKeep(kept.reason());
}
