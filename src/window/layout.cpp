#include "platform/controls.h"
#include "window/card_grid.h"
#include "window/frame_extents_watch.h"
#include "window/frm_card.h"
#include "window/layout_rule.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTextEdit>

#include <utility>

void frmCard::LayoutWindow() {
    if (isMinimized())
        return;
    const QRect outer = outerGeometryTwips();
    const WindowLayout layout =
        layoutFor(outer.width(), outer.height(), study.state().listPanelWidth);
    // A maximised window is as wide as the screen: what it reports before the window manager
    // has grown it is no width of its own.
    if (layout.widenTo && windowState() == Qt::WindowNoState)
        setOuterSizeTwips(*layout.widenTo, outer.height());
    placeTwips(Text1, layout.display);
    placeTwips(fg, layout.list);
}

void frmCard::resizeEvent(QResizeEvent *event) {
    QMainWindow::resizeEvent(event);
    fitOuterSize();
    LayoutWindow();
}

void frmCard::setVisible(bool visible) {
    // Before the first show lays the window out: the window stands where and as large as the
    // start-up gave it, its inner area as large as its outer frame is to be, whatever frame
    // the window system may know by now.
    if (visible && !std::exchange(shownBefore, true)) {
        outerToFit = {geometry(), {size()}, std::nullopt, false};
        frameWatch = std::make_unique<FrameExtentsWatch>(*this, [this] { fitOuterSize(); });
        QCoreApplication::instance()->installNativeEventFilter(frameWatch.get());
    }
    QMainWindow::setVisible(visible);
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

// Restoring a window brings no resize event when its size is unchanged.
void frmCard::changeEvent(QEvent *event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange) {
        // Fitted, the window is the user's: maximised or minimised again, it comes back as the
        // window manager keeps it.
        if (windowState() != Qt::WindowNoState && outerToFit && outerToFit->fittedTo)
            outerToFit.reset();
        fitOuterSize();
        LayoutWindow();
    }
}
