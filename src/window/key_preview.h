#pragma once

#include <QObject>

class frmCard;

// Gives the main window every key-down of its controls before the control itself, without
// consuming it. Qt hands a key that a control ignores on to its parent: only the delivery
// to the focused control counts, so each key-down runs its command once.
class KeyPreview final : public QObject {
    Q_OBJECT
public:
    explicit KeyPreview(frmCard &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmCard &window;
};
