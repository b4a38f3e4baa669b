#pragma once

#include "settings/view_settings.h"

#include <QByteArray>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <optional>

// The keys of a view settings file.
enum class ViewKey {
    WindowHeight,
    WindowWidth,
    WindowLeft,
    WindowTop,
    TextBackColour,
    TextForeColour,
    TextFontBold,
    TextFontItalic,
    TextFontName,
    TextFontSize,
    UnsetColour,
    Check1Colour,
    Check2Colour,
    ListFontBold,
    ListFontItalic,
    ListFontName,
    ListFontSize,
    SearchKey,
    WindowState,
    ListColumn,
    SortOrder,
    GroupSelectorIndex,
    StepFilterIndex,
    Row,
    Check,
};

inline bool isGeometryKey(ViewKey key) { return key <= ViewKey::WindowTop; }

// One line of a view settings file, converted and checked.
struct ViewLine {
    enum class Kind {
        NoKey,   // a comment, an empty line or any other text
        Skipped, // a key with too few fields
        Failed,  // a value that fails the whole read
        Value,
    };
    Kind kind = Kind::NoKey;
    ViewKey key = ViewKey::WindowHeight;
    // The value by the key's kind; numbers below 1 already replaced where the key says so.
    std::int32_t number = 0;
    bool flag = false;
    QString text;
    // "<Row>": entry and row. "<Chk>": card, side and state.
    int entry = 0;
    int row = 0;
    int card = 0;
    int side = 0;
    int state = 0;
};

ViewLine parseViewLine(QStringView line, std::int32_t dataMax);

// A decimal number with an optional sign and fraction, rounded half to even; nothing when
// it is not such a number or does not fit 32 bits. Surrounding spaces are allowed.
std::optional<std::int32_t> parseViewNumber(QStringView text);

// The file as the writer puts it down: every line ends with CR LF, the last one too; code page
// 932, or UTF-8 with a byte-order mark when one of its texts has no code page 932 form.
QByteArray viewSettingsBytes(const ViewSettings &settings);

// The card file's path less its last three characters, plus "inf".
QString viewSettingsPath(const QString &cardFilePath);
