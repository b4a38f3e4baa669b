#include "window/selector.h"

#include "window/card_text.h"

#include <QAbstractItemView>
#include <QKeyEvent>

Selector::Selector(QWidget *parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &Selector::clicked);
}

namespace {
// Far more than the box is wide: a group name of millions of characters would take the text
// layout a second at every paint of the box and of its list.
constexpr qsizetype longestShownEntry = 500;
} // namespace

void Selector::addEntry(const QString &text) { addItem(cappedText(text, longestShownEntry), text); }

void Selector::selectIndex(int index) {
    setCurrentIndex(index);
    emit clicked();
}

void Selector::selectText(const QString &text) {
    selectIndex(findData(text, entryTextRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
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
