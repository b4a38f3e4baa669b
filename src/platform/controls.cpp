/*
 * Sets widget geometry in pixels: controls from twip rectangles converted value by value, windows
 * from a size already in pixels.
 */
#include "platform/controls.h"

#include "platform/units.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

void placeTwips(QWidget *control, const QRect &twips) {
    control->setGeometry(twipsToPixels(twips.x()), twipsToPixels(twips.y()),
                         twipsToPixels(twips.width()), twipsToPixels(twips.height()));
}

void centreOnPrimaryScreen(QWidget *window, QSize size) {
    // In an available area 1920 wide from 0, a window 800 wide starts at 960 - 400 = 560.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        window->setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size,
                                                screen->availableGeometry()));
    else
        window->resize(size);
}
