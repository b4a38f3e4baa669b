#include "window/selector.h"

#include <QAbstractItemView>
#include <QKeyEvent>

Selector::Selector(QWidget *parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &Selector::clicked);
}

void Selector::selectIndex(int index) {
    setCurrentIndex(index);
    emit clicked();
}

void Selector::selectText(const QString &text) {
    selectIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void Selector::keyPressEvent(QKeyEvent *event) {
    // Letters are the window's commands: they must not also pick an entry by its first letter.
    if (!event->text().isEmpty() && event->text().at(0).isLetterOrNumber()) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

// Opening the drop-down list moves the focus into it and back: that is no change of focus.
void Selector::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    if (event->reason() != Qt::PopupFocusReason)
        emit focusGained();
}

void Selector::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible())
        emit focusLost();
}
