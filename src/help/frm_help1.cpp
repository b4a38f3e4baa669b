/*
 * Shows read-only text in a resizable window and keeps the text box fitted to it. Resizes and
 * changes of window state lead to layOutText, which converts the outer size to twips, gets the box
 * from textBoxTwips and places it. Esc closes the window, which also deletes it.
 */
#include "help/frm_help1.h"

#include "platform/app_icon.h"
#include "platform/controls.h"
#include "platform/fonts.h"
#include "platform/units.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>

#include <algorithm>

namespace {
constexpr int clientWidth = 8385;
constexpr int clientHeight = 5100;
constexpr int margin = 50;

// Where the text box goes in a window of the given outer size, all in twips.
QRect textBoxTwips(int outerWidth, int outerHeight) {
    // Heights from 500 to 539 would leave less than nothing: the box is then 0 high.
    const int height = outerHeight < 500 ? 500 : std::max(0, outerHeight - 540);
    // An outer width of 8385 gives a box 8185 wide; starting at 50, it ends 150 short of the outer
    // edge.
    const int width = outerWidth < 550 ? 500 : outerWidth - 200;
    return {margin, margin, width, height};
}
} // namespace

frmHelp1::frmHelp1() {
    setObjectName(QStringLiteral("frmHelp1"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("操作説明等"));
    setWindowIcon(appIcon());
    setFontKeepingName(this, QFont(gothicFontName, 9));

    Text1 = addControl<QPlainTextEdit>(this, u"Text1");
    Text1->setReadOnly(true);
    // Must follow setReadOnly, which sets interaction flags of its own and would drop selection by
    // keyboard.
    Text1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    centreOnPrimaryScreen(this, QSize(twipsToPixels(clientWidth), twipsToPixels(clientHeight)));
}

void frmHelp1::layOutText() {
    // A minimized window keeps its last layout; the state change on restoring brings the next one.
    if (isMinimized())
        return;
    // The frame includes the borders and title bar, so the amounts textBoxTwips subtracts must
    // cover them as well.
    const QRect frame = frameGeometry();
    const QRect box = textBoxTwips(pixelsToTwips(frame.width()), pixelsToTwips(frame.height()));
    placeTwips(Text1, box);
}

void frmHelp1::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    layOutText();
}

void frmHelp1::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        layOutText();
}

void frmHelp1::keyPressEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
