#pragma once

#include "deck/card_deck.h"
#include "platform/card_file_claim.h"
#include "startup/app_settings.h"

#include <QString>

#include <optional>

class Dialogs;
class SettingsStore;

// Reads the capacity, asks for the card file (unless `cardFile` names it, as a full path)
// and loads the deck. Returns only with a complete deck: a cancelled dialog or a failed load
// ends the system. It runs before the main window exists, which is made from the deck.
CardDeck StartUp(SettingsStore &store, Dialogs &dialogs,
                 const std::optional<QString> &cardFile = std::nullopt);

// Sets `dataFileName` from the open-file dialog, or ends the system.
void SelectDataFile(CardDeck &deck, SettingsStore &store, Dialogs &dialogs);

// Claims the card file for this run. When another running program has it open, says so and
// goes on: the user may still look, and each save keeps the other's marks.
CardFileClaim ClaimCardFile(const QString &cardFile, Dialogs &dialogs,
                            const QString &claimFolder = cardFileClaimFolder());
