#pragma once

#include "settings/view_settings_format.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// A view settings file read into values, for the window to apply one by one.
struct ViewFileRead {
    // Every line that names a key, in the order of the file; a failed line is the last.
    std::vector<ViewLine> lines;
    // The read failed: at its last line, or because the file holds text but no line that
    // takes effect. Such a file is not this program's file, or no longer one: read as a
    // success, its marks would be gone at the next save without a copy.
    bool failed = false;
};

// Nothing when the file cannot be read.
std::optional<ViewFileRead> readViewFile(const QString &path, std::int32_t dataMax);
// The same of the file's bytes, taken already; unless the caller keeps a copy, they are let
// go before the lines are read.
ViewFileRead readViewBytes(QByteArray bytes, std::int32_t dataMax);
