/*
 * Listens to raw X11 events for a change of the _NET_FRAME_EXTENTS property on one window and then
 * runs a callback. The constructor looks the atom up once; on another platform it stays
 * XCB_ATOM_NONE and the filter returns at once.
 */
#include "window/frame_extents_watch.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {
std::uint32_t internAtom(xcb_connection_t *connection, const char *name) {
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    // The caller owns an xcb reply and must release it with free; a failed request gives null,
    // which becomes XCB_ATOM_NONE.
    const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}
} // namespace

FrameExtentsWatch::FrameExtentsWatch(const QWidget &window, std::function<void()> changed)
    : window(window), changed(std::move(changed)) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    if (const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        frameExtentsAtom = internAtom(x11->connection(), "_NET_FRAME_EXTENTS");
}

bool FrameExtentsWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) {
    if (frameExtentsAtom == XCB_ATOM_NONE || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The high bit marks an event another client sent.
    if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
        return false;
    const auto *property = reinterpret_cast<const xcb_property_notify_event_t *>(event);
    // internalWinId does not create a native window, as winId would. The zero timer runs the
    // callback after this event's handling, and not at all once the window is gone.
    if (property->atom == frameExtentsAtom && property->window == window.internalWinId())
        QTimer::singleShot(0, &window, changed);
    return false;
}
