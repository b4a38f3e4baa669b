/*
 * Turns a view file's bytes into parsed lines in a single pass that ends early at a failed value.
 */
#include "settings/view_file_read.h"

#include "platform/text_file.h"

#include <utility>

std::optional<ViewFileRead> readViewFile(const QString &path, std::int32_t dataMax) {
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return std::nullopt;
    return readViewBytes(std::move(*bytes), dataMax);
}

ViewFileRead readViewBytes(QByteArray bytes, std::int32_t dataMax) {
    const QString text = decodeText(bytes);
    bytes = {}; // a large deck's marks are read while the deck is in memory: hold one copy
    ViewFileRead read;
    bool anyValue = false;
    LineReader lines(text);
    while (const std::optional<QStringView> line = lines.next()) {
        ViewLine parsed = parseViewLine(*line, dataMax);
        if (parsed.kind == ViewLine::Kind::NoKey)
            continue;
        // Copied out first, as `parsed` is moved from on the next line.
        const ViewLine::Kind kind = parsed.kind;
        read.lines.push_back(std::move(parsed));
        if (kind == ViewLine::Kind::Failed) {
            read.failed = true;
            return read;
        }
        anyValue = anyValue || kind == ViewLine::Kind::Value;
    }
    // Skipped lines are no values: a text of comments alone, or one whose only key line is
    // "<Row>,3" (a field short), fails, while an empty text succeeds with no lines.
    read.failed = !anyValue && !text.isEmpty();
    return read;
}
