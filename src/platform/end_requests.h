#pragma once

#include <QObject>

#include <functional>

class QSocketNotifier;

// Turns SIGTERM, SIGHUP and SIGINT (logout, shut-down, kill, Ctrl+C) into a call on the event loop,
// so that ending from outside runs what a close request runs. The signal handler only writes a byte
// into a pipe; the call comes when the event loop reads it. One listener per process.
class EndRequests final : public QObject {
public:
    explicit EndRequests(std::function<void()> onRequest, QObject *parent = nullptr);
    ~EndRequests() override;

private:
    void takeRequests();

    std::function<void()> onRequest;
    QSocketNotifier *notifier = nullptr;
    // A request that comes while the last one is still being answered adds nothing.
    bool answering = false;
};
