#include "platform/controls.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/layout_rule.h"

#include <QEvent>
#include <QTextEdit>

void frmCard::LayoutWindow() {
    if (isMinimized())
        return;
    const QRect outer = outerGeometryTwips();
    const WindowLayout layout = layoutFor(outer.width(), outer.height(), state.listPanelWidth);
    if (layout.widenTo)
        setOuterSizeTwips(*layout.widenTo, outer.height());
    placeTwips(Text1, layout.display);
    placeTwips(fg, layout.list);
}

void frmCard::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    fitOuterSize();
    LayoutWindow();
}

void frmCard::showEvent(QShowEvent *event) {
    QMainWindow::showEvent(event);
    fitOuterSize();
}

// The window manager's frame shows up as a move once the window is framed.
void frmCard::moveEvent(QMoveEvent *event) {
    QMainWindow::moveEvent(event);
    fitOuterSize();
}

// Restoring a minimised window brings no resize event when its size is unchanged.
void frmCard::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        fitOuterSize();
        LayoutWindow();
    }
}
