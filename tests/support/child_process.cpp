#include "support/child_process.h"

#include "support/scripted_dialogs.h"

#include "platform/settings_store.h"
#include "window/frm_card.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int returnedCode = 97;
}

ChildOutcome runInChild(ScriptedDialogs &dialogs, const std::function<void()> &body) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipeEnds[0]);
        dialogs.mirrorTo(pipeEnds[1]);
        body();
        std::_Exit(returnedCode);
    }
    ::close(pipeEnds[1]);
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
