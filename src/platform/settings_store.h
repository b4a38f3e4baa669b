#pragma once

#include "platform/save_result.h"

#include <QString>

#include <initializer_list>
#include <utility>

// The per-user store of text values: application "Mipora", section "Disp".
class SettingsStore {
public:
    QString value(const QString &key, const QString &fallback) const;
    // Writes the values, in order, through to disk in one go; failed, naming the store's
    // file, when it could not be written.
    SaveResult setValues(std::initializer_list<std::pair<QString, QString>> values);
};
