#pragma once

#include "deck/card_deck.h"
#include "deck/card_file_reader.h"
#include "platform/card_file_claim.h"
#include "startup/app_settings.h"

#include <QString>

#include <cstdlib>
#include <optional>

class Dialogs;
class SettingsStore;

// A start-up that has a complete deck, or the exit status of one that has none: success when
// the user cancelled the choice, failure when the file could not be loaded (and was told).
// The caller decides whether that ends the system.
struct StartUpResult {
    std::optional<CardDeck> deck;
    int exitStatus = EXIT_SUCCESS;
};

// Reads the capacity, asks for the card file (unless `cardFile` names it, as a full path)
// and loads the deck. It runs before the main window exists, which is made from the deck.
StartUpResult StartUp(SettingsStore &store, Dialogs &dialogs,
                      const std::optional<QString> &cardFile = std::nullopt);

// StartUp in its two halves, for a start that loads the deck while it builds the window, and
// for a card file opened in a running window: the capacity and the card file (asked for
// unless `cardFile` names it), nothing when the dialog was cancelled; and, once the deck is
// loaded, the user told of a failed load, which gives true.
std::optional<CardDeck> ChooseCardFile(SettingsStore &store, Dialogs &dialogs,
                                       const std::optional<QString> &cardFile);
bool TellLoadError(const std::optional<CardFileError> &error, const QString &cardFile,
                   Dialogs &dialogs);

// The card file chosen in the open-file dialog; nothing when it was cancelled or gave no name.
std::optional<QString> SelectDataFile(SettingsStore &store, Dialogs &dialogs);

// Claims the card file for this run. When another running program has it open, says so and
// goes on: the user may still look, and each save keeps the other's marks.
CardFileClaim ClaimCardFile(const QString &cardFile, Dialogs &dialogs,
                            const QString &claimFolder = cardFileClaimFolder());
