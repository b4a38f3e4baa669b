#include "platform/end_requests.h"
#include "window/frm_card.h"

#include <QGuiApplication>
#include <QSessionManager>

void frmCard::listenForOutsideEnds() {
    // What a close request runs: the save, then the end, or the question when it failed.
    new EndRequests([this] { close(); }, this);
    // The session manager ends the program itself later on: here the view is saved, and a
    // failure is told only when the manager lets the user be asked.
    connect(
        qApp, &QGuiApplication::commitDataRequest, this,
        [this](QSessionManager &manager) {
            const QStringList failures = saveView();
            if (failures.isEmpty() || !manager.allowsInteraction())
                return;
            if (!endWithoutSaving(failures))
                manager.cancel();
            manager.release();
        },
        Qt::DirectConnection);
}
