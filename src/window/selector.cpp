#include "window/selector.h"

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

void Selector::focusInEvent(QFocusEvent *event) {
    QComboBox::focusInEvent(event);
    emit focusGained();
}

void Selector::focusOutEvent(QFocusEvent *event) {
    QComboBox::focusOutEvent(event);
    emit focusLost();
}
