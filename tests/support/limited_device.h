#pragma once

#include <QByteArray>
#include <QIODevice>

#include <algorithm>

// A device that keeps the first `room` bytes written to it and takes no more, as a full disk
// would; with a negative room every write fails. Once full, a write either fails or takes
// nothing, the two ways a device may refuse bytes.
class LimitedDevice final : public QIODevice {
public:
    enum class WhenFull { Fail, TakeNothing };

    LimitedDevice(qint64 room, WhenFull whenFull) : room(room), whenFull(whenFull) {
        open(WriteOnly | Unbuffered);
    }
    QByteArray written;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override {
        const qint64 left = room - written.size();
        if (left < 0 || (left == 0 && whenFull == WhenFull::Fail))
            return -1;
        const qint64 taken = std::min(left, size);
        written.append(data, taken);
        return taken;
    }

private:
    qint64 room;
    WhenFull whenFull;
};
