#pragma once

#include <QColor>
#include <QPalette>

// A dark theme's colours, as a desktop's dark theme hands them to the toolkit: light text on
// dark backgrounds.
inline QPalette darkPalette() {
    QPalette palette;
    const QColor window(53, 53, 53);
    const QColor light(230, 230, 230);
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, light);
    palette.setColor(QPalette::Base, QColor(35, 35, 35));
    palette.setColor(QPalette::AlternateBase, window);
    palette.setColor(QPalette::Text, light);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, light);
    palette.setColor(QPalette::Highlight, QColor(42, 130, 218));
    palette.setColor(QPalette::HighlightedText, Qt::black);
    return palette;
}
