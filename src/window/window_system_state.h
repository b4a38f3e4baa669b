#pragma once

#include "session/window_show_state.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;
class QWindow;

// What the window system has reported of a top-level window's state, apart from what the
// program asked for: a request to minimise that no window manager answers changes nothing
// here. Watches the widget it is made for, and its native window once there is one.
class WindowSystemState final : public QObject {
public:
    explicit WindowSystemState(QWidget *widget);

    // The state last reported; empty while nothing was reported.
    std::optional<WindowShowState> reportedState() const { return reported; }
    // Whether any report said maximised or full screen.
    bool maximisedReported() const { return maximisedSeen; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *widget;
    QPointer<QWindow> window;
    std::optional<WindowShowState> reported;
    bool maximisedSeen = false;
};
