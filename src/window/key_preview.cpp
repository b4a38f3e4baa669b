#include "window/key_preview.h"

#include "window/frm_card.h"
#include "window/selector.h"
#include "window/window_keys.h"

#include <QKeyEvent>
#include <QMenuBar>
#include <QStyle>

KeyPreview::KeyPreview(frmCard &window) : QObject(&window), window(window) {}

KeyPreview::KeyDown KeyPreview::keyDownOf(const QKeyEvent *event) {
    return {event,
            event->key(),
            static_cast<int>(event->modifiers()),
            event->timestamp(),
            event->nativeScanCode(),
            event->isAutoRepeat(),
            event->text()};
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event) {
    if (!watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
    followAlt(event, receiver);
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const KeyDown keyDown = keyDownOf(key);
    const bool passedOn = isPassedOn(keyDown, receiver);
    const QPointer<QWidget> next = receiver->isWindow() ? nullptr : receiver->parentWidget();
    last = keyDown;
    passedOnTo = next;
    if (passedOn || !belongsToWindow(receiver))
        return false;
    // An open drop-down list stands over the window: the window's own keys close it and run
    // their command; any other key is the list's, as in any drop-down (arrows, Return).
    if (Selector *selector = dropDownOwner(receiver)) {
        if (!isWindowKey(key->key()))
            return false;
        selector->hidePopup();
    }
    window.HandleWindowKey(key->key());
    // The command may have opened windows whose keys came through here meanwhile.
    last = keyDown;
    passedOnTo = next;
    return false;
}

// A lone Alt, pressed and released with nothing between, opens the menus, as F10 does; Alt
// with a letter stays the letter's command. A style that goes to the menu bar at Alt itself
// (SH_MenuBar_AltKeyNavigation) is left to do so.
void KeyPreview::followAlt(const QEvent *event, const QWidget *receiver) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<const QKeyEvent *>(event);
        altAlone = key->key() == Qt::Key_Alt &&
                   (key->modifiers() & ~(Qt::AltModifier | Qt::KeypadModifier)) == 0;
        break;
    }
    case QEvent::KeyRelease:
        if (altAlone && static_cast<const QKeyEvent *>(event)->key() == Qt::Key_Alt) {
            altAlone = false;
            const bool styleGoesToMenus = window.style()->styleHint(
                QStyle::SH_MenuBar_AltKeyNavigation, nullptr, window.menuBar());
            if (receiver->window() == &window && !styleGoesToMenus)
                window.OpenMenuBar();
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::WindowDeactivate:
        altAlone = false;
        break;
    default:
        break;
    }
}

bool KeyPreview::isPassedOn(const KeyDown &keyDown, const QWidget *receiver) const {
    return keyDown == last && passedOnTo && receiver == passedOnTo;
}

// Dialogs, menus and the help windows are other windows: their keys are theirs.
bool KeyPreview::belongsToWindow(const QWidget *receiver) const {
    return receiver->window() == &window || dropDownOwner(receiver);
}

Selector *KeyPreview::dropDownOwner(const QWidget *receiver) const {
    const QWidget *top = receiver->window();
    if (top->windowType() != Qt::Popup)
        return nullptr;
    auto *selector = qobject_cast<Selector *>(top->parentWidget());
    return selector && selector->window() == &window ? selector : nullptr;
}
