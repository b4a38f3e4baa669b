#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <functional>

class QWidget;

// Tells when the X11 window manager changes the frame it draws around a window: the toolkit
// reads the new frame when asked, but tells no one that it changed, and a window manager may
// change it after the state and the geometry that go with it. Tells nothing on other window
// systems.
class FrameExtentsWatch final : public QAbstractNativeEventFilter {
public:
    // `changed` runs from the event loop, once the toolkit has taken the change in.
    FrameExtentsWatch(const QWidget &window, std::function<void()> changed);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    const QWidget &window;
    std::function<void()> changed;
    std::uint32_t frameExtentsAtom = 0;
};
