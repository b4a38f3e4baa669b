#include "platform/end_requests.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {
// Ctrl+C in the terminal that started the program is a request to end like the others.
constexpr std::array endSignals{SIGTERM, SIGHUP, SIGINT};

// The pipe is the one thing the handler touches, so it is process-wide by nature.
int requestPipe[2] = {-1, -1};

extern "C" void noteEndRequest(int) {
    const int savedErrno = errno;
    const char byte = 1;
    // A full pipe already holds a request: the byte may be dropped.
    [[maybe_unused]] const ssize_t written = ::write(requestPipe[1], &byte, 1);
    errno = savedErrno;
}

void setHandler(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : endSignals)
        ::sigaction(signal, &action, nullptr);
}
} // namespace

EndRequests::EndRequests(std::function<void()> onRequest, QObject *parent)
    : QObject(parent), onRequest(std::move(onRequest)) {
    if (requestPipe[0] >= 0 || ::pipe2(requestPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    notifier = new QSocketNotifier(requestPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &EndRequests::takeRequests);
    setHandler(noteEndRequest);
}

EndRequests::~EndRequests() {
    if (!notifier)
        return;
    setHandler(SIG_DFL);
    delete notifier;
    for (int &end : requestPipe)
        ::close(std::exchange(end, -1));
}

void EndRequests::takeRequests() {
    char bytes[64];
    while (::read(requestPipe[0], bytes, sizeof bytes) > 0) {
    }
    if (std::exchange(answering, true))
        return;
    onRequest();
    answering = false;
}
