/*
 * Sets up a non-modal version window of fixed size, laid out in twips that are converted to
 * pixels. The constructor creates and places the controls, then calls Load to fill in the window
 * title, heading and version. Plain Enter and Esc are turned into a click on the hidden OK button,
 * whose signal closes the window, and closing deletes it.
 */
#include "help/frm_about.h"

#include "platform/app_icon.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "version.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>

namespace {
const QString applicationTitle = QStringLiteral("ミポラ");
} // namespace

frmAbout::frmAbout() {
    setObjectName(QStringLiteral("frmAbout"));
    // Closing deletes the object, so it must be created with new, and a pointer to it must not be
    // used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(appIcon());
    setFontKeepingName(this, QFont(gothicFontName, 9));

    picIcon = addControl<QLabel>(this, u"picIcon");
    // A QLabel does not scale its pixmap by default, so the icon is requested at the side of the
    // label's own box; change both together.
    const int iconSide = twipsToPixels(540);
    picIcon->setPixmap(windowIcon().pixmap(iconSide, iconSide));
    placeTwips(picIcon, 240, 240, 540, 540);

    lblTitle = addControl<QLabel>(this, u"lblTitle");
    QPalette titlePalette = lblTitle->palette();
    titlePalette.setColor(QPalette::WindowText, Qt::black);
    lblTitle->setPalette(titlePalette);
    placeTwips(lblTitle, 1080, 300, 3885, 480);

    lblVersion = addControl<QLabel>(this, u"lblVersion");
    placeTwips(lblVersion, 1020, 840, 3885, 225);

    Text1 = addControl<QPlainTextEdit>(this, u"Text1");
    Text1->setReadOnly(true);
    Text1->setFrameShape(QFrame::NoFrame);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Borderless on the dialog's own colour, the lines read like labels.
    Text1->document()->setDocumentMargin(0);
    QPalette textPalette = Text1->palette();
    textPalette.setColor(QPalette::Base, textPalette.color(QPalette::Button));
    Text1->setPalette(textPalette);
    // Down to the window's bottom edge: the installed Japanese font runs taller than the
    // fonts the box was measured for, and all seven lines must show without scrolling.
    placeTwips(Text1, 540, 1140, 5775, 1365);

    // Present for Enter and Esc only, as the dialog's default; never seen.
    cmdOK = addControl<QPushButton>(this, u"cmdOK");
    cmdOK->setText(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    placeTwips(cmdOK, 3600, 1740, 1380, 345);
    cmdOK->hide();
    connect(cmdOK, &QPushButton::clicked, this, &QWidget::close);

    // The text box ends at 1140 + 1365 = 2505 twips, exactly this height, so the two must change
    // together.
    const QSize size(twipsToPixels(6405), twipsToPixels(2505));
    setFixedSize(size);
    centreOnPrimaryScreen(this, size);
    // Load writes to the labels, so it can run only once they exist.
    Load();
}

void frmAbout::Load() {
    setWindowTitle(applicationTitle + QStringLiteral("のﾊﾞｰｼﾞｮﾝ情報"));
    lblVersion->setText(QStringLiteral("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
                            .arg(miporaVersionMajor)
                            .arg(miporaVersionMinor)
                            .arg(miporaVersionPatch));
    lblTitle->setText(applicationTitle);
}

void frmAbout::keyPressEvent(QKeyEvent *event) {
    // Enter on the keypad arrives with KeypadModifier, so that is accepted too. The tests are for
    // equality: Ctrl+Enter goes on to QDialog.
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        if (plain) {
            // A hidden button still reacts to click() while it is enabled.
            cmdOK->click();
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}
