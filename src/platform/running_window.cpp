#include "platform/running_window.h"

#include <QSocketNotifier>

#include <algorithm>
#include <cstring>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
// Long enough for a window that is busy for a moment, short enough that a start on a file
// whose window hangs goes on without the user giving up on it.
constexpr int answerTimeout = 2000;
constexpr char answerByte = 'r';
// A token is a short string of visible ASCII; anything else is no token.
constexpr qsizetype longestToken = 255;
constexpr int tokenTimeout = 200;

bool isToken(const QByteArray &bytes) {
    return bytes.size() <= longestToken &&
           std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// What the asking start sent before it closed its side: its token, or nothing when it sent
// none in time or sent something else.
QByteArray tokenFrom(int connection) {
    QByteArray bytes;
    char buffer[longestToken + 1];
    pollfd sent{.fd = connection, .events = POLLIN, .revents = 0};
    while (::poll(&sent, 1, tokenTimeout) == 1) {
        const ssize_t count = ::read(connection, buffer, sizeof(buffer));
        if (count <= 0)
            return count == 0 && isToken(bytes) ? bytes : QByteArray();
        bytes.append(buffer, count);
        if (bytes.size() > longestToken)
            return {};
    }
    return {};
}

// The socket's name is the card file's key alone: nothing else a caller gives reaches it.
std::optional<sockaddr_un> socketAddress(const QString &cardFile, const QString &folder,
                                         QByteArray &path) {
    const std::optional<QByteArray> found = cardFileMeetingPath(cardFile, folder, "socket"_L1);
    if (!found)
        return std::nullopt;
    path = *found;
    sockaddr_un address{};
    // A runtime folder too deep for a socket's name: no window is raised.
    if (static_cast<size_t>(path.size()) >= sizeof(address.sun_path))
        return std::nullopt;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
    return address;
}

const sockaddr *asSockaddr(const sockaddr_un &address) {
    return reinterpret_cast<const sockaddr *>(&address); // NOLINT: the socket API's own cast
}
} // namespace

RaiseListener::RaiseListener(const QString &cardFile, const QString &folder, QObject *parent)
    : QObject(parent) {
    const std::optional<sockaddr_un> address = socketAddress(cardFile, folder, socketPath);
    if (!address)
        return;
    descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (descriptor < 0)
        return;
    // No other user may connect: the runtime folder is the user's alone.
    ::unlink(socketPath.constData());
    if (::bind(descriptor, asSockaddr(*address), sizeof(*address)) != 0 ||
        ::listen(descriptor, 4) != 0) {
        ::close(descriptor);
        descriptor = -1;
        return;
    }
    notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &RaiseListener::answer);
}

RaiseListener::~RaiseListener() {
    if (descriptor < 0)
        return;
    ::close(descriptor);
    ::unlink(socketPath.constData());
}

void RaiseListener::answer() {
    const int connection = ::accept4(descriptor, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
    if (connection < 0)
        return;
    emit raiseAsked(tokenFrom(connection));
    ::send(connection, &answerByte, 1, MSG_NOSIGNAL);
    ::close(connection);
}

bool askRunningWindowToRaise(const QString &cardFile, const QByteArray &activationToken,
                             const QString &folder) {
    QByteArray path;
    const std::optional<sockaddr_un> address = socketAddress(cardFile, folder, path);
    if (!address)
        return false;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (connection < 0)
        return false;
    char answered = 0;
    // A name left by a run that was killed refuses the connection at once.
    if (::connect(connection, asSockaddr(*address), sizeof(*address)) == 0) {
        const QByteArray token = isToken(activationToken) ? activationToken : QByteArray();
        if (::send(connection, token.constData(), static_cast<size_t>(token.size()),
                   MSG_NOSIGNAL) == token.size())
            ::shutdown(connection, SHUT_WR);
        pollfd reply{.fd = connection, .events = POLLIN, .revents = 0};
        if (::poll(&reply, 1, answerTimeout) == 1 && ::read(connection, &answered, 1) != 1)
            answered = 0;
    }
    ::close(connection);
    return answered == answerByte;
}

QByteArray activationTokenOfThisStart() { return qgetenv("XDG_ACTIVATION_TOKEN"); }
