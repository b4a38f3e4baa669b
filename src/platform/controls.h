#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

// Controls sit at positions given in twips and carry their names as object names, so that
// tests and screenshots can find them.

void placeTwips(QWidget *control, const QRect &twips);

inline void placeTwips(QWidget *control, int left, int top, int width, int height) {
    placeTwips(control, QRect(left, top, width, height));
}

// Gives `window` the size, centred on the primary screen's available area when there is one.
void centreOnPrimaryScreen(QWidget *window, QSize size);

template <typename Control> Control *addControl(QWidget *parent, const char16_t *name) {
    auto *control = new Control(parent);
    control->setObjectName(QString::fromUtf16(name));
    return control;
}
