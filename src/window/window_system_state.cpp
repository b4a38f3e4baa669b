#include "window/window_system_state.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

WindowSystemState::WindowSystemState(QWidget *widget) : QObject(widget), widget(widget) {
    widget->installEventFilter(this);
}

bool WindowSystemState::eventFilter(QObject *watched, QEvent *event) {
    // The native window exists from the widget's first show on; its reports come after it
    // is mapped.
    if (watched == widget && !window && widget->windowHandle()) {
        window = widget->windowHandle();
        window->installEventFilter(this);
    }
    // A report reaches the native window as a spontaneous event; the widget's own requests
    // change its state without one.
    if (watched == window && event->type() == QEvent::WindowStateChange && event->spontaneous()) {
        const Qt::WindowStates states = window->windowStates();
        const bool maximised = states & (Qt::WindowMaximized | Qt::WindowFullScreen);
        maximisedSeen = maximisedSeen || maximised;
        reported = states & Qt::WindowMinimized ? WindowShowState::minimised
                   : maximised                  ? WindowShowState::maximised
                                                : WindowShowState::normal;
    }
    return false;
}
