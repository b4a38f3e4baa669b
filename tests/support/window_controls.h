#pragma once

#include <QMainWindow>
#include <QtGlobal>

// A control of a window by its object name, as the window named it: the controls are the
// window's own, and a test reaches them as a screen reader or a script would. Ends the test
// run when the window has no such control of that type.
template <typename Control> Control *control(const QMainWindow &window, const char *name) {
    auto *found = window.centralWidget()->findChild<Control *>(QLatin1String(name),
                                                               Qt::FindDirectChildrenOnly);
    if (!found)
        qFatal("the window has no control %s of that type", name);
    return found;
}
