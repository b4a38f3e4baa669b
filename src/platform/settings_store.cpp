#include "platform/settings_store.h"

#include <QSettings>

#include <algorithm>

namespace {
const QString application = QStringLiteral("Mipora");
const QString section = QStringLiteral("Disp/");
} // namespace

// A fresh store each time: QSettings keeps its first error for good, and one failed save
// must not fail every later one.
QString SettingsStore::value(const QString &key, const QString &fallback) const {
    const QSettings settings(application, application);
    return settings.value(section + key, fallback).toString();
}

SaveResult SettingsStore::setValues(std::initializer_list<std::pair<QString, QString>> values) {
    QSettings settings(application, application);
    // Values the store already holds need no write: the disk's copy is the same either way.
    const bool unchanged =
        std::all_of(values.begin(), values.end(), [&settings](const auto &entry) {
            return settings.value(section + entry.first) == entry.second &&
                   settings.status() == QSettings::NoError;
        });
    if (unchanged)
        return SaveResult::done();
    for (const auto &[key, value] : values)
        settings.setValue(section + key, value);
    settings.sync();
    // A line the user broke by hand reads as a format error, yet the values are written.
    if (settings.status() == QSettings::AccessError)
        return SaveResult::failed(
            QStringLiteral("設定ファイル %1 に書き込めません。").arg(settings.fileName()));
    return SaveResult::done();
}
