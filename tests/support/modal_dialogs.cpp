#include "support/modal_dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

namespace {
// How many turns of the event loop a window may wait for the focus before it closes anyway;
// the platform gives it within a turn or two, and a missing focus must fail, not hang.
constexpr int turnsToWaitForFocus = 1000;

// A modal window with a focusable field. Once shown it waits, turn by turn of its own event
// loop, until the field has the keyboard focus, and then closes.
class SelfClosingDialog final : public QDialog {
public:
    SelfClosingDialog() : QDialog(QApplication::activeWindow()) {
        setObjectName(QStringLiteral("modalDialog"));
        field = new QLineEdit(this);
        field->setGeometry(10, 10, 200, 24);
        resize(220, 44);
        turn.setInterval(0);
        connect(&turn, &QTimer::timeout, this, &SelfClosingDialog::closeOnceFocused);
    }

    bool hadTheFocus = false;

protected:
    void showEvent(QShowEvent *event) override {
        QDialog::showEvent(event);
        turn.start();
    }

private:
    void closeOnceFocused() {
        hadTheFocus = QApplication::focusWidget() == field && isActiveWindow();
        if (hadTheFocus || ++turns >= turnsToWaitForFocus) {
            turn.stop();
            reject();
        }
    }

    QLineEdit *field;
    QTimer turn;
    int turns = 0;
};
} // namespace

void ModalDialogs::openModal(const QString &line) {
    shown.append(line);
    SelfClosingDialog dialog;
    dialog.setWindowTitle(line);
    dialog.exec();
    allFocused = allFocused && dialog.hadTheFocus;
}

std::optional<QString> ModalDialogs::openFile(const OpenFileRequest &request) {
    openModal(QStringList{QStringLiteral("openFile"), request.title, request.fileName}.join(u'|'));
    return cardFile;
}

void ModalDialogs::message(const QString &text, const QString &title) {
    openModal(QStringList{QStringLiteral("message"), title, text}.join(u'|'));
}

// Closing the window answers No, the question's default.
bool ModalDialogs::question(const QString &text, const QString &title) {
    openModal(QStringList{QStringLiteral("question"), title, text}.join(u'|'));
    return false;
}

QString ModalDialogs::input(const QString &prompt, const QString &title, const QString &) {
    openModal(QStringList{QStringLiteral("input"), title, prompt}.join(u'|'));
    return QString();
}

std::optional<QColor> ModalDialogs::colour(const QColor &preset, const QString &title) {
    openModal(QStringList{QStringLiteral("colour"), title, preset.name()}.join(u'|'));
    return std::nullopt;
}

std::optional<QFont> ModalDialogs::font(const QFont &preset) {
    openModal(QStringList{QStringLiteral("font"), preset.family()}.join(u'|'));
    return std::nullopt;
}

bool ModalDialogs::printer(QPrinter &) {
    openModal(QStringLiteral("printer"));
    return false;
}
