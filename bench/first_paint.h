#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Ends the process once `window` has painted for the first time: the first paint event of
// the window or of any of its children starts the exit, which runs after that paint and its
// flush to the screen have finished. Header-only, so that the minimal program links Qt alone.
class ExitAtFirstPaint final : public QObject {
public:
    ExitAtFirstPaint(QWidget &window, std::function<void()> atExit)
        : target(window), atExit(std::move(atExit)) {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->window() == &target) {
            painted = true;
            QTimer::singleShot(0, [this] {
                if (atExit)
                    atExit();
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    QWidget &target;
    std::function<void()> atExit;
    bool painted = false;
};
