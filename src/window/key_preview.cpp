#include "window/key_preview.h"

#include "window/frm_card.h"
#include "window/selector.h"
#include "window/window_keys.h"

#include <QKeyEvent>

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
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *receiver = static_cast<QWidget *>(watched);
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
