#include "window/frm_card.h"

#include "platform/fonts.h"
#include "platform/text_file.h"
#include "platform/units.h"
#include "settings/view_file_read.h"
#include "window/card_grid.h"

#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <utility>

namespace {
// Font sizes beyond this are more than any screen shows and more than the toolkit takes.
constexpr int largestFontSize = 500;
// A family name is short; a longer one names no font, and the font library searched every
// font for it at each layout (seconds a key for a name of 300,000 characters).
constexpr qsizetype longestFontName = 256;

void setTextColour(std::optional<QPalette> &read, const QTextEdit *text, QPalette::ColorRole role,
                   std::int32_t value) {
    QPalette palette = read.value_or(text->palette());
    palette.setColor(role, colourFromValue(value));
    read = palette;
}

// Changes one part of the font as the file names it; the other parts stay.
template <typename Change>
void changeFont(std::optional<QFont> &read, const QWidget *widget, Change change) {
    QFont font = read.value_or(fontAsNamed(widget));
    change(font);
    read = font;
}

// A name no font can have is dropped, so that the font keeps the name it had, which a save
// writes back.
void changeFontName(std::optional<QFont> &read, const QWidget *widget, const QString &name) {
    if (name.size() <= longestFontName)
        changeFont(read, widget, [&name](QFont &font) { font.setFamily(name); });
}

void takeFont(QWidget *widget, const std::optional<QFont> &read) {
    if (read && (*read != fontAsNamed(widget) || read->family() != fontName(widget)))
        setFontKeepingName(widget, *read);
}

std::int16_t clampToInt16(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}
} // namespace

std::optional<SelectorIndexes> frmCard::ReadViewSettings(const ViewFileContents &file) {
    // What was read is what a later save compares the file with.
    viewFileBytes = file.bytes;
    const ViewFileRead &read = file.read;
    // The geometry a save writes for a minimised or maximised window is the one the window
    // had as the lines were read: captured after the geometry keys of each line and before
    // the rest. Only geometry lines change it (the window state is taken once the file is
    // read), so it is taken again only after them.
    bool geometryChanged = true;
    const auto capture = [this, &geometryChanged] {
        if (std::exchange(geometryChanged, false))
            captureRestoreGeometry();
    };
    SelectorIndexes indexes;
    for (const ViewLine &line : read.lines) {
        const bool geometry = isGeometryKey(line.key);
        if (!geometry)
            capture();
        if (line.kind == ViewLine::Kind::Value) {
            applyViewLine(line, indexes);
            geometryChanged = geometryChanged || geometry;
        }
        if (geometry && line.kind != ViewLine::Kind::Failed)
            capture();
    }
    if (!read.failed)
        return indexes;
    // A file of text without one key is taken at its first line like any other.
    if (read.lines.empty())
        capture();
    return std::nullopt;
}

void frmCard::captureRestoreGeometry() {
    // A minimised or maximised window gives its normal geometry.
    const QRect outer = outerGeometryTwips();
    QRect normal = outer;
    if (isMinimized() || isMaximized()) {
        const QRect inner = normalGeometry();
        normal = QRect(pixelsToTwips(inner.x()), pixelsToTwips(inner.y()),
                       pixelsToTwips(inner.width()) + outer.width() - pixelsToTwips(width()),
                       pixelsToTwips(inner.height()) + outer.height() - pixelsToTwips(height()));
    }
    study.state().restoreGeometry = {.height = clampToInt16(normal.height()),
                                     .width = clampToInt16(normal.width()),
                                     .top = clampToInt16(normal.y()),
                                     .left = clampToInt16(normal.x())};
}

void frmCard::applyLookRead() {
    const LookRead read = std::exchange(lookRead, {});
    if (read.windowState && windowState() != *read.windowState)
        setWindowState(*read.windowState);
    takeFont(Text1, read.textFont);
    takeFont(fg, read.listFont);
    if (read.textPalette && *read.textPalette != Text1->palette())
        Text1->setPalette(*read.textPalette);
}

void frmCard::applyViewLine(const ViewLine &line, SelectorIndexes &indexes) {
    study.takeViewLine(line, indexes);
    const std::int32_t number = line.number;
    const auto fontSize = [number] { return std::min(number, largestFontSize); };
    switch (line.key) {
    case ViewKey::WindowHeight:
        setOuterSizeTwips(outerGeometryTwips().width(), number);
        break;
    case ViewKey::WindowWidth:
        setOuterSizeTwips(number, outerGeometryTwips().height());
        break;
    case ViewKey::WindowLeft:
        moveReachable({twipsToPixels(number), frameGeometry().y()});
        break;
    case ViewKey::WindowTop:
        moveReachable({frameGeometry().x(), twipsToPixels(number)});
        break;
    case ViewKey::TextBackColour:
        setTextColour(lookRead.textPalette, Text1, QPalette::Base, number);
        break;
    case ViewKey::TextForeColour:
        setTextColour(lookRead.textPalette, Text1, QPalette::Text, number);
        break;
    case ViewKey::TextFontBold:
        changeFont(lookRead.textFont, Text1, [&line](QFont &font) { font.setBold(line.flag); });
        break;
    case ViewKey::TextFontItalic:
        changeFont(lookRead.textFont, Text1, [&line](QFont &font) { font.setItalic(line.flag); });
        break;
    case ViewKey::TextFontName:
        changeFontName(lookRead.textFont, Text1, line.text);
        break;
    case ViewKey::TextFontSize:
        changeFont(lookRead.textFont, Text1,
                   [&fontSize](QFont &font) { font.setPointSize(fontSize()); });
        break;
    case ViewKey::ListFontBold:
        changeFont(lookRead.listFont, fg, [&line](QFont &font) { font.setBold(line.flag); });
        break;
    case ViewKey::ListFontItalic:
        changeFont(lookRead.listFont, fg, [&line](QFont &font) { font.setItalic(line.flag); });
        break;
    case ViewKey::ListFontName:
        changeFontName(lookRead.listFont, fg, line.text);
        break;
    case ViewKey::ListFontSize:
        changeFont(lookRead.listFont, fg,
                   [&fontSize](QFont &font) { font.setPointSize(fontSize()); });
        break;
    case ViewKey::WindowState: {
        static constexpr Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                                     Qt::WindowMaximized};
        lookRead.windowState = states[number];
        break;
    }
    default:
        // The rest is the session's.
        break;
    }
}
