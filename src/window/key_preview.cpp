#include "window/key_preview.h"

#include "window/frm_card.h"

#include <QApplication>
#include <QKeyEvent>

KeyPreview::KeyPreview(frmCard &window) : QObject(&window), window(window) {}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Dialogs, popups and the help windows are other windows: their keys are theirs. With no
    // control focused, the window itself is the first to be given the key.
    const QWidget *first = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
    if (!widget || widget != first || widget->window() != &window)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    window.HandleWindowKey(key->key(), key->modifiers());
    return false;
}
