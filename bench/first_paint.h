#pragma once

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <functional>

// Ends the process once a window has painted for the first time: the first paint event of
// the window or of any of its children starts the exit, which runs after that paint and its
// flush to the screen have finished. Header-only, so that the minimal programs link Qt alone.
class ExitAtFirstPaint final : public QObject {
public:
    // Which top-level window's paint ends the process.
    using IsTarget = std::function<bool(const QWidget &window)>;

    ExitAtFirstPaint(QWidget &window, std::function<void()> atExit)
        : ExitAtFirstPaint([&window](const QWidget &shown) { return &shown == &window; },
                           std::move(atExit)) {}

    // For a window made out of reach, such as a dialog the program opens itself.
    ExitAtFirstPaint(IsTarget isTarget, std::function<void()> atExit)
        : isTarget(std::move(isTarget)), atExit(std::move(atExit)) {
        QApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override {
        if (!painted && event->type() == QEvent::Paint && watched->isWidgetType() &&
            isTarget(*static_cast<QWidget *>(watched)->window())) {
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
    IsTarget isTarget;
    std::function<void()> atExit;
    bool painted = false;
};
