#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "window/card_grid.h"
#include "window/frm_card.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QTextEdit>

namespace {
// Only these four are taken from the dialog: underline and strike-out are no part of a look.
void applyFont(QWidget *target, const QFont &chosen) {
    QFont font = target->font();
    font.setBold(chosen.bold());
    font.setItalic(chosen.italic());
    font.setPointSizeF(chosen.pointSizeF());
    font.setFamily(nameOfChosenFamily(target, chosen.family()));
    setFontKeepingName(target, font);
}

// The dialog is preset with the name the user chose, not with the family drawn for it.
bool chooseFont(Dialogs &dialogs, QWidget *target) {
    const std::optional<QFont> chosen = dialogs.font(fontAsNamed(target));
    if (chosen)
        applyFont(target, *chosen);
    return chosen.has_value();
}

void chooseTextColour(Dialogs &dialogs, QTextEdit *text, QPalette::ColorRole role,
                      const QString &title) {
    QPalette palette = text->palette();
    if (const std::optional<QColor> chosen = dialogs.colour(palette.color(role), title)) {
        palette.setColor(role, *chosen);
        text->setPalette(palette);
    }
}

// With no printer the dialog can only print to a file: it is proposed in the user's documents
// folder under the card file's name, not in whatever folder the program was started from.
QString proposedPrintFile(const QString &cardFile) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QFileInfo(cardFile).completeBaseName() + QStringLiteral(".pdf"));
}

// The colour dialog's title names the colour as its menu entry does.
QString listColourTitle(std::int32_t CardDeck::*colour) {
    if (colour == &CardDeck::check1Colour)
        return QStringLiteral("リストチェック１背景色を選択");
    if (colour == &CardDeck::check2Colour)
        return QStringLiteral("リストチェック２背景色を選択");
    return QStringLiteral("リスト未設定背景色を選択");
}
} // namespace

void frmCard::ChooseDisplayFont() { chooseFont(dialogs, Text1); }

void frmCard::ChooseListFont() {
    if (chooseFont(dialogs, fg))
        RefreshList();
}

void frmCard::ChooseDisplayTextColour() {
    chooseTextColour(dialogs, Text1, QPalette::Text, QStringLiteral("表示文字色を選択"));
}

void frmCard::ChooseDisplayBackColour() {
    chooseTextColour(dialogs, Text1, QPalette::Base, QStringLiteral("表示背景色を選択"));
}

void frmCard::ChooseListColour(std::int32_t CardDeck::*colour) {
    const std::optional<QColor> chosen =
        dialogs.colour(colourFromValue(study.deck().*colour), listColourTitle(colour));
    if (!chosen)
        return;
    study.deck().*colour = colourValue(*chosen);
    RefreshList();
}

void frmCard::PrintWindow() {
    QPrinter printer(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(proposedPrintFile(study.deck().dataFileName));
    }
    if (!dialogs.printer(printer))
        return;
    // One faithful image of the window, whatever copy count or range the dialog was given.
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::AllPages);
    QPainter painter;
    if (!painter.begin(&printer))
        return;
    const QRect page = painter.viewport();
    QSize image = size();
    image.scale(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), image.width(), image.height());
    painter.setWindow(rect());
    render(&painter);
    painter.end();
}
