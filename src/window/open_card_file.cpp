#include "window/frm_card.h"

#include "deck/load_card_data.h"
#include "platform/running_window.h"
#include "platform/settings_store.h"
#include "settings/view_file_read.h"
#include "startup/startup.h"
#include "window/card_grid.h"
#include "window/selector.h"

#include <QGuiApplication>
#include <QTimer>

#include <utility>

// The current view is saved as the exit saves it; a failure asks as the exit asks, and No
// keeps this file. The new file then opens as at start-up, except that a file that cannot be
// loaded is told and leaves this one open as it stands.
void frmCard::OpenCardFile(const QString &cardFile) {
    if (const QStringList failures = saveView(); !failures.isEmpty() && !endWithoutSaving(failures))
        return;
    // Named, so never asked for: always a deck to load.
    std::optional<CardDeck> loaded = ChooseCardFile(store, dialogs, cardFile);
    if (TellLoadError(LoadCardData(*loaded), cardFile, dialogs))
        return;
    const std::optional<ViewFileContents> viewFile = readViewSettingsFile(*loaded);
    CardFileClaim claim = ClaimCardFile(cardFile, dialogs);
    // The next start offers the file open now. A store that cannot be written was told by the
    // save just made, and every later save tells it again.
    static_cast<void>(SaveAppSettings(*loaded, store));
    takeDeck(std::move(*loaded), std::move(claim), viewFile);
}

// Everything the run holds for its card file starts again from what the start-up gives: the
// window then restores the new deck's view as at start-up.
void frmCard::takeDeck(CardDeck loaded, CardFileClaim claim,
                       const std::optional<ViewFileContents> &viewFile) {
    marksSave->stop();
    study = StudySession(std::move(loaded));
    marksSetHere.clear();
    viewFileBytes.reset();
    marksSaveFailureTold = false;
    fallingBackToEntryZero = false;
    // The fit to the frame is the first show's; a restored size is fitted at once.
    outerToFit.reset();
    Combo1->clear();
    Combo2->clear();
    fg->setRows({});
    // The old file's listener goes before the new claim's: only a file held alone listens.
    raiseListener.reset();
    cardFileClaim = std::move(claim);
    if (!cardFileClaim.sharedWithAnotherRun()) {
        raiseListener =
            std::make_unique<RaiseListener>(study.deck().dataFileName, cardFileClaimFolder());
        connect(raiseListener.get(), &RaiseListener::raiseAsked, this,
                &frmCard::raiseForLaterStart);
    }
    RestoreWindow(viewFile);
}

// A later start on this card file: the window comes to the front, out of the task bar if it
// was minimised, and takes the keyboard. On Wayland only a window that shows the token the
// desktop gave that start is brought up; the toolkit takes it from the environment once.
void frmCard::raiseForLaterStart(const QByteArray &activationToken) {
    if (!activationToken.isEmpty() && QGuiApplication::platformName() == u"wayland")
        qputenv("XDG_ACTIVATION_TOKEN", activationToken);
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}
