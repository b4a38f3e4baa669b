#include "platform/settings_store.h"

namespace {
const QString section = QStringLiteral("Disp/");
}

SettingsStore::SettingsStore() : settings(QStringLiteral("Mipora"), QStringLiteral("Mipora")) {}

QString SettingsStore::value(const QString &key, const QString &fallback) const {
    return settings.value(section + key, fallback).toString();
}

bool SettingsStore::setValue(const QString &key, const QString &value) {
    settings.setValue(section + key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}
