#pragma once

#include "deck/card_deck.h"
#include "deck/card_file_reader.h"
#include "platform/card_file_claim.h"
#include "startup/app_settings.h"

#include <QString>

#include <optional>

class Dialogs;
class SettingsStore;

// The start-up in its two halves, around the load (LoadCardData), which frmCard::Load runs
// while it builds the window and a running window runs for a card file dropped on it: the
// capacity and the card file (asked for unless `cardFile` names it, as a full path), nothing
// when the dialog was cancelled; and, once the deck is loaded, the user told of a failed load,
// which gives true. Neither ends the system: the caller decides.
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
