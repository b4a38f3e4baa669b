/*
 * Runs test bodies in forked children and reads back how each one ended: the exit status shows
 * whether the body returned, ended the process or died by a signal, and a pipe carries the dialog
 * transcript to the parent. Loading the main window is one such body. The file size and mount
 * helpers act on the process that calls them, so a body calls them from within the child.
 */
#include "support/child_process.h"

#include "support/scripted_dialogs.h"

#include "platform/settings_store.h"
#include "window/frm_card.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Reserved for a body that returns: one that ends the process with 97 itself would be counted as
// returned.
constexpr int returnedCode = 97;

bool writeProcFile(const char *path, const QByteArray &text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), text.size()) == text.size();
    return ::close(fd) == 0 && written;
}

// A user namespace in which this user is root, so that it may mount in its own namespace.
bool enterUserNamespace() {
    // Both ids are read before unshare, because inside the new namespace they have no mapping
    // until the map files are written. Setgroups must be denied before gid_map, or the kernel
    // refuses that map to an unprivileged process.
    const QByteArray uid = QByteArray::number(::geteuid());
    const QByteArray gid = QByteArray::number(::getegid());
    return ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 &&
           writeProcFile("/proc/self/setgroups", "deny") &&
           writeProcFile("/proc/self/uid_map", "0 " + uid + " 1") &&
           writeProcFile("/proc/self/gid_map", "0 " + gid + " 1");
}
} // namespace

ChildOutcome runInChild(ScriptedDialogs &dialogs, const std::function<void()> &body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    // Output still buffered here would be copied into the child and written a second time when the
    // child exits.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        dialogs.mirrorTo(pipeEnds[1]);
        body();
        std::_Exit(returnedCode);
    }
    ::close(pipeEnds[1]);
    // Reading to the end comes before waitpid: a child whose transcript overfills the pipe would
    // otherwise block in its write while the parent waits for it.
    QByteArray output;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, n);
    ::close(pipeEnds[0]);

    int status = 0;
    ::waitpid(pid, &status, 0);
    ChildOutcome outcome;
    outcome.exited = WIFEXITED(status);
    outcome.exitCode = outcome.exited ? WEXITSTATUS(status) : -1;
    outcome.returned = outcome.exited && outcome.exitCode == returnedCode;
    outcome.dialogs = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    return outcome;
}

ChildOutcome startInChild(ScriptedDialogs &dialogs, AfterLoad afterLoad) {
    return runInChild(dialogs, [&dialogs, afterLoad] {
        SettingsStore store;
        const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store);
        if (afterLoad == AfterLoad::ShowWindow)
            window->show();
    });
}

void limitFileSize(rlim_t bytes) {
    const rlimit limit{bytes, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

void liftFileSizeLimit() {
    const rlimit none{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &none);
}

bool mountReadOnly(const QString &folder) {
    if (::unshare(CLONE_NEWNS) != 0 && !enterUserNamespace())
        return false;
    // Binding the folder onto itself makes it a mount of its own, which the remount can then turn
    // read-only without touching the rest of its file system.
    const QByteArray path = QFile::encodeName(folder);
    // Private first, so that nothing done here reaches the system's own mounts.
    return ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, path.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) ==
               0;
}
