#include "platform/card_file_claim.h"

#include "platform/file_names.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

// Every run holds a shared lock on one file named after the card file's canonical path. A run
// that can take the lock alone is the only one; otherwise it shares it. The file itself stays
// in the runtime folder, which the system empties at logout: taking it away while another run
// locks it would split the runs between two files.
CardFileClaim::CardFileClaim(const QString &cardFile, const QString &folder) {
    const std::optional<QByteArray> lockPath = cardFileMeetingPath(cardFile, folder, "lock"_L1);
    if (!lockPath)
        return;
    // Never a pipe or a device: the name is ours, in a folder that is the user's alone.
    descriptor =
        ::open(lockPath->constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (descriptor < 0)
        return;
    // A run holds the lock alone only for the moment of this test, so the shared lock after
    // it waits for no more than that.
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0)
        shared = errno == EWOULDBLOCK;
    ::flock(descriptor, LOCK_SH);
}

CardFileClaim::CardFileClaim(CardFileClaim &&other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), shared(other.shared) {}

CardFileClaim &CardFileClaim::operator=(CardFileClaim &&other) noexcept {
    std::swap(descriptor, other.descriptor);
    std::swap(shared, other.shared);
    return *this;
}

CardFileClaim::~CardFileClaim() {
    if (descriptor >= 0)
        ::close(descriptor);
}

std::optional<QByteArray> cardFileMeetingPath(const QString &cardFile, const QString &folder,
                                              QLatin1StringView ending) {
    if (folder.isEmpty())
        return std::nullopt;
    // Resolved by the name's own bytes, which need not be UTF-8.
    char *const canonical = ::realpath(encodeFileName(cardFile).constData(), nullptr);
    if (!canonical)
        return std::nullopt;
    const QByteArray key =
        QCryptographicHash::hash(QByteArrayView(canonical), QCryptographicHash::Sha1).toHex();
    std::free(canonical); // NOLINT(cppcoreguidelines-no-malloc): realpath allocates it so
    return QFile::encodeName(
        QDir(folder).filePath(QStringLiteral("mipora-card-%1.%2").arg(QLatin1String(key), ending)));
}

// The session's own folder only: the toolkit's stand-in for a missing one warns at every start,
// and a folder that other users share is no place for a user's locks.
QString cardFileClaimFolder() {
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QString();
}
