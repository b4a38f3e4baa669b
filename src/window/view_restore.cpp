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
// The control's font with the parts the file gave.
void takeFont(QWidget *widget, const std::optional<FontRead> &read) {
    if (!read)
        return;
    QFont font = fontAsNamed(widget);
    if (read->name)
        font.setFamily(*read->name);
    if (read->pointSize)
        font.setPointSize(*read->pointSize);
    if (read->bold)
        font.setBold(*read->bold);
    if (read->italic)
        font.setItalic(*read->italic);
    if (font != fontAsNamed(widget) || font.family() != fontName(widget))
        setFontKeepingName(widget, font);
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
    const LookRead read = study.takeLookRead();
    if (read.windowState) {
        static constexpr Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized,
                                                     Qt::WindowMaximized};
        const Qt::WindowState wanted = states[static_cast<int>(*read.windowState)];
        if (windowState() != wanted)
            setWindowState(wanted);
    }
    takeFont(Text1, read.textFont);
    takeFont(fg, read.listFont);
    QPalette palette = Text1->palette();
    if (read.textBackColour)
        palette.setColor(QPalette::Base, colourFromValue(*read.textBackColour));
    if (read.textForeColour)
        palette.setColor(QPalette::Text, colourFromValue(*read.textForeColour));
    if (palette != Text1->palette())
        Text1->setPalette(palette);
}

void frmCard::applyViewLine(const ViewLine &line, SelectorIndexes &indexes) {
    study.takeViewLine(line, indexes);
    const std::int32_t number = line.number;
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
    default:
        // The rest is the session's.
        break;
    }
}
