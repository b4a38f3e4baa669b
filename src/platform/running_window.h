#pragma once

#include "platform/card_file_claim.h"

#include <QByteArray>
#include <QObject>
#include <QString>

class QSocketNotifier;

// One card file, one window: the run that has a card file open listens beside its claim, and a
// later start on the same file asks it to come to the front instead of opening a second window.
class RaiseListener final : public QObject {
    Q_OBJECT
public:
    // Listens for the card file in the claim folder. Only the run that holds the file alone may
    // listen: a name left by a run that was killed is taken over.
    RaiseListener(const QString &cardFile, const QString &folder, QObject *parent = nullptr);
    ~RaiseListener() override;
    RaiseListener(const RaiseListener &) = delete;
    RaiseListener &operator=(const RaiseListener &) = delete;

    bool listening() const { return descriptor >= 0; }

signals:
    // A later start asked for the window; it is answered once the signal has run. The token
    // is the one the desktop gave that start to bring a window to the front with (empty when
    // it had none): a Wayland compositor brings up only a window that shows one.
    void raiseAsked(const QByteArray &activationToken);

private:
    void answer();

    QByteArray socketPath;
    int descriptor = -1;
    QSocketNotifier *notifier = nullptr;
};

// Asks the window that has the card file open to come to the front, handing it this start's
// activation token: true when it answered. Nothing listening, or no answer within a moment,
// gives false, and the start goes on.
bool askRunningWindowToRaise(const QString &cardFile, const QByteArray &activationToken,
                             const QString &folder = cardFileClaimFolder());

// The activation token a desktop hands a program it starts, by the environment.
QByteArray activationTokenOfThisStart();
