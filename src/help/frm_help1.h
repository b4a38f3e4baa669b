#pragma once

#include <QWidget>

class QPlainTextEdit;

// The operating-help window: the help text in a read-only text box that fills the window.
// Closing it discards it.
class frmHelp1 final : public QWidget {
    Q_OBJECT
public:
    frmHelp1();

    QPlainTextEdit *Text1;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Restoring from the task bar may bring no resize, yet the text box must follow.
    void changeEvent(QEvent *event) override;
    // Esc closes the window, as a desktop user expects of a window that only shows text.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layOutText();
};
