#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The version window: the program's icon, title and version and the maker's contact lines.
// It never blocks the main window; closing it discards it.
class frmAbout final : public QDialog {
    Q_OBJECT
public:
    frmAbout();

    QLabel *picIcon;
    QLabel *lblTitle;
    QLabel *lblVersion;
    QPlainTextEdit *Text1;
    QPushButton *cmdOK;

protected:
    // Enter and Esc press the hidden OK button: the dialog itself ignores a hidden default.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Load();
};
