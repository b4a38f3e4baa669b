#pragma once

#include <QString>

// The per-user store of text values: application "Mipora", section "Disp".
class SettingsStore {
public:
    QString value(const QString &key, const QString &fallback) const;
    // Writes the value through to disk; false when the store could not be written.
    bool setValue(const QString &key, const QString &value);
};
