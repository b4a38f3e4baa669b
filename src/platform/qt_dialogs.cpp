#include "platform/dialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

std::optional<QString> QtDialogs::openFile(const OpenFileRequest &request) {
    QFileDialog dialog(owner, request.title, QDir::current().absoluteFilePath(request.initialFolder),
                       request.filter);
    // Our own dialog rather than the desktop's, so its title and keys are the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void QtDialogs::message(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.exec();
}

QString QtDialogs::input(const QString &prompt, const QString &title, const QString &initial) {
    bool confirmed = false;
    const QString text =
        QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, initial, &confirmed);
    return confirmed ? text : QString();
}
