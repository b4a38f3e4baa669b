#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

// The per-user store of text values: application "Mipora", section "Disp".
class SettingsStore {
public:
    QString value(const QString &key, const QString &fallback) const;
    // Writes the values, in order, through to disk in one go; false when the store could
    // not be written.
    bool setValues(std::initializer_list<std::pair<QString, QString>> values);
};
