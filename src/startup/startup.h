#pragma once

#include "deck/card_deck.h"
#include "platform/save_result.h"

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

// Writes "FileName" and "DataMax" in one write; failed when the store could not be written.
SaveResult SaveAppSettings(const CardDeck &deck, SettingsStore &store);

// The stored capacity; anything but a non-negative decimal number gives the default.
int parseDataMax(const QString &text);
