/*
 * Stores the card file's name and the capacity as text, and parses that text back: "-5", "12a" or
 * a number beyond int's range gives the default.
 */
#include "startup/app_settings.h"

#include "platform/settings_store.h"

int parseDataMax(const QString &text) {
    bool isNumber = false;
    const int value = text.toInt(&isNumber, 10);
    return isNumber && value >= 0 ? value : defaultDataMax;
}

SaveResult SaveAppSettings(const CardDeck &deck, SettingsStore &store) {
    return store.setValues(
        {{fileNameKey, deck.dataFileName}, {dataMaxKey, QString::number(deck.dataMax)}});
}
