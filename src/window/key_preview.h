#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class frmCard;
class QKeyEvent;
class QWidget;
class Selector;

// Gives the main window every key-down of its controls before the control itself, without
// consuming it, and runs each key-down's command once. Qt hands a key that a control ignores
// on to the control's parent, as the same event: such a delivery is recognised by the event
// itself, never by where the focus stands, since a modal window that a command opened leaves
// no control focused and no window active once it has closed.
class KeyPreview final : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(frmCard &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What tells one key-down from another: the event and everything it carries.
    struct KeyDown {
        const QKeyEvent *event = nullptr;
        int key = 0;
        int modifiers = 0;
        quint64 timestamp = 0;
        quint32 scanCode = 0;
        bool autoRepeat = false;
        QString text;
        bool operator==(const KeyDown &) const = default;
    };
    static KeyDown keyDownOf(const QKeyEvent *event);

    bool isPassedOn(const KeyDown &keyDown, const QWidget *receiver) const;
    void followAlt(const QEvent *event, const QWidget *receiver);
    bool belongsToWindow(const QWidget *receiver) const;
    Selector *dropDownOwner(const QWidget *receiver) const;

    frmCard &window;
    // The key-down delivered last, and the control it goes on to should its receiver ignore it.
    KeyDown last;
    QPointer<QWidget> passedOnTo;
    // Alt is down and nothing else was pressed since: released so, it opens the menus.
    bool altAlone = false;
};
