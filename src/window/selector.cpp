#include "window/selector.h"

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

void Selector::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    emit focusGained();
}

void Selector::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    emit focusLost();
}
