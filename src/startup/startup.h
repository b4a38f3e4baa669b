#pragma once

#include "platform/save_result.h"

#include <QString>

struct CardDeck;
class Dialogs;
class SettingsStore;
struct WindowState;

// Reads the capacity, asks for the card file and loads the deck. Returns only with a
// complete deck: a cancelled dialog or a failed load ends the system.
void StartUp(CardDeck &deck, WindowState &state, SettingsStore &store, Dialogs &dialogs);

// Sets `dataFileName` from the open-file dialog, or ends the system.
void SelectDataFile(CardDeck &deck, SettingsStore &store, Dialogs &dialogs);

// Writes "FileName" and "DataMax" in one write; failed when the store could not be written.
SaveResult SaveAppSettings(const CardDeck &deck, SettingsStore &store);

// The stored capacity; anything but a non-negative decimal number gives the default.
int parseDataMax(const QString &text);
