#include "platform/dialogs.h"

#include "platform/fonts.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QUrl>

std::optional<QString> QtDialogs::openFile(const OpenFileRequest &request) {
    QFileDialog dialog(owner, request.title,
                       QDir::current().absoluteFilePath(request.initialFolder), request.filter);
    // Our own dialog rather than the desktop's, so its title and keys are the same everywhere.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    QList<QUrl> places = dialog.sidebarUrls();
    for (const QString &folder : request.sideBarFolders) {
        const QUrl place = QUrl::fromLocalFile(folder);
        if (QFileInfo(folder).isDir() && !places.contains(place))
            places << place;
    }
    dialog.setSidebarUrls(places);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void QtDialogs::message(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    box.exec();
}

bool QtDialogs::question(const QString &text, const QString &title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, owner);
    // Enter and Esc both keep the window: only a deliberate Yes ends without saving.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtDialogs::input(const QString &prompt, const QString &title, const QString &initial) {
    bool confirmed = false;
    const QString text =
        QInputDialog::getText(owner, title, prompt, QLineEdit::Normal, initial, &confirmed);
    return confirmed ? text : QString();
}

// The toolkit's own colour and font dialogs, as for the open-file dialog: a desktop's own
// (GTK's on GNOME) would not speak Japanese.
std::optional<QColor> QtDialogs::colour(const QColor &preset, const QString &title) {
    const QColor chosen =
        QColorDialog::getColor(preset, owner, title, QColorDialog::DontUseNativeDialog);
    return chosen.isValid() ? std::optional(chosen) : std::nullopt;
}

std::optional<QFont> QtDialogs::font(const QFont &preset) {
    bool confirmed = false;
    // The dialog lists installed families only, as this locale spells them: a name it lacks
    // is shown by the family that stands for it, not by the first family of the list.
    QFont shown = preset;
    shown.setFamily(listedFamily(drawnFamily(preset.family())));
    const QFont chosen =
        QFontDialog::getFont(&confirmed, shown, owner, QString(), QFontDialog::DontUseNativeDialog);
    return confirmed ? std::optional(chosen) : std::nullopt;
}

bool QtDialogs::printer(QPrinter &printer) {
    QPrintDialog dialog(&printer, owner);
    // The dialog opens on its print button, so that Return prints on every desktop: where
    // Return presses the focused control (GNOME), it opened the printer list instead.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *print = buttons->button(QDialogButtonBox::Ok))
            print->setFocus();
    return dialog.exec() == QDialog::Accepted;
}
