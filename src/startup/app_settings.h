#pragma once

#include "deck/card_deck.h"
#include "platform/save_result.h"

#include <QString>

class SettingsStore;

// The settings store's keys of the last card file and of the capacity.
inline const QString fileNameKey = QStringLiteral("FileName");
inline const QString dataMaxKey = QStringLiteral("DataMax");

// Writes "FileName" and "DataMax" in one write; failed when the store could not be written.
SaveResult SaveAppSettings(const CardDeck &deck, SettingsStore &store);

// The stored capacity; anything but a non-negative decimal number gives the default.
int parseDataMax(const QString &text);
