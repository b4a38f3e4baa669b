#include "deck/load_card_data.h"
#include "platform/end_system.h"
#include "platform/file_identity.h"
#include "platform/fonts.h"
#include "platform/units.h"
#include "session/list_mode.h"
#include "settings/view_settings_file.h"
#include "settings/view_settings_format.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"
#include "window/window_placement.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace {
// A frame as large as the outer size still leaves a window of a pixel: a window of no
// pixels is never shown.
QSize innerSizeWithin(QSize outer, const QMargins &frame) {
    return (outer - QSize(frame.left() + frame.right(), frame.top() + frame.bottom()))
        .expandedTo({1, 1});
}
} // namespace

void frmCard::RestoreWindow(const std::optional<ViewFileContents> &viewFile) {
    setDefaultLook();
    const QString viewPath = viewSettingsPath(study.deck().dataFileName);
    const bool cardFileItself = isCardFileItself(viewPath, study.deck().dataFileName);
    const std::optional<SelectorIndexes> indexes =
        viewFile ? ReadViewSettings(*viewFile) : std::nullopt;
    applyLookRead();
    if (indexes && restoreView(*indexes))
        return;
    // Looked at by the name's own bytes, which need not be UTF-8.
    study.setViewFileNeedsBackup(!cardFileItself && fileIdentity(viewPath).has_value());
    fallBackToDefaultView();
}

void frmCard::setDefaultLook() {
    fg->setColumnWidthPixels(0, twipsToPixels(1900));
    fg->setColumnWidthPixels(1, twipsToPixels(1600));
    fg->setColumnWidthPixels(2, 0);
    setOuterSizeTwips(10000, 4000);
    move(twipsToPixels(defaultWindowLeft), twipsToPixels(defaultWindowTop));
    QPalette palette = Text1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    Text1->setPalette(palette);
    setFontKeepingName(Text1, QFont(proportionalGothicFontName, 12));
    setFontKeepingName(fg, QFont(proportionalGothicFontName, 11));
    setWindowState(Qt::WindowNoState);
    study.resetView();
}

bool frmCard::restoreView(const SelectorIndexes &read) {
    ComboSet();
    Combo1->selectText(study.deck().GroupTable.first());
    Combo2->selectIndex(0);
    const StudySession::RestoredSelectors restored = study.restoredSelectors(read);
    Combo1->selectIndex(restored.groupEntry);
    if (!restored.stepFilterEntry)
        return false;
    Combo2->selectIndex(*restored.stepFilterEntry);

    WindowState &state = study.state();
    {
        const QuietRebuild quiet(state.listMode);
        state.startupDone = false;
        fg->setCurrentCell(study.rememberedRow(Combo1->index(), fg->rowCount()), state.savedColumn);
        RefreshList();
        state.startupDone = true;
        fg->setFirstVisibleRow(std::max(fg->currentRow() - 1, 0));
        fg->setFirstVisibleColumn(fg->currentColumn());
    }
    // From here on an empty list is told.
    state.listMode = ListMode::normal;
    ShowCard();
    return true;
}

void frmCard::fallBackToDefaultView() {
    // A restore that failed past its first steps has filled the selectors already.
    if (Combo1->count() == 0)
        ComboSet();
    Combo1->selectText(study.deck().GroupTable.first());
    Combo2->selectText(markedOnlyEntryNames[Unset]);
    Combo1->selectIndex(0);
    Combo2->selectIndex(0);
    study.resetToDefaultView();

    WindowState &state = study.state();
    {
        const QuietRebuild quiet(state.listMode);
        state.startupDone = false;
        fg->setCurrentCell(state.savedRow[0], state.savedColumn);
        RefreshList();
        state.startupDone = true;
        fg->setFirstVisibleRow(0);
        fg->setFirstVisibleColumn(fg->currentColumn());
    }
    state.listMode = ListMode::normal;
    ShowCard();
}

void frmCard::closeEvent(QCloseEvent *event) {
    // Ending does not return; the window stays only when the user chose to keep it.
    event->ignore();
    ExitProgram();
}

void frmCard::ExitProgram() {
    const QStringList failures = saveView();
    if (failures.isEmpty() || endWithoutSaving(failures))
        EndSystem();
}

QRect frmCard::outerGeometryTwips() const {
    QRect outer = geometry().marginsAdded(frameNow());
    // While the fit is taken in, the window manager reports sizes the window had or was asked
    // for before (its restore of a window first shown maximised, before the fit): at them the
    // window stands for the outer frame it is to have.
    if (outerToFit && outerToFit->innerSizes.contains(size()))
        outer.setSize(outerToFit->outer.size());
    return {pixelsToTwips(outer.x()), pixelsToTwips(outer.y()), pixelsToTwips(outer.width()),
            pixelsToTwips(outer.height())};
}

QMargins frmCard::frameNow() const {
    // As the window manager drew it last: the widget's own copy follows only at the next move
    // or resize, and a change of state, which changes the frame, may come first.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    // Back from maximised, the window manager may tell the state before it draws the frame
    // that goes with it: until then the normal frame is the one last seen.
    if (windowState() == Qt::WindowNoState && frame == maximisedFrame)
        return normalFrame.value_or(frame);
    return frame;
}

void frmCard::noteFrame() {
    const QMargins frame = windowHandle()->frameMargins();
    if (windowState() & Qt::WindowMaximized)
        maximisedFrame = frame;
    else if (windowState() == Qt::WindowNoState && !frame.isNull() && frame != maximisedFrame)
        normalFrame = frame;
}

void frmCard::setOuterSizeTwips(int width, int height) {
    // A size typed with a few zeros too many must not become a window, and a backing store,
    // larger than all the screens together; one typed with too few must still be a window
    // that can be seen and taken by its title bar.
    const QSize smallest(twipsToPixels(smallestWindowWidth), twipsToPixels(smallestWindowHeight));
    const QSize outer = QSize(twipsToPixels(width), twipsToPixels(height))
                            .expandedTo(smallest)
                            .boundedTo(screen()->availableVirtualGeometry().size());
    // The frame is what the window manager adds around the inner area; until the window is
    // framed it is none, and the fit takes it off later.
    const QMargins frame = frameNow();
    // A file may give the same size many times over: taking it again would lay out again.
    if (geometry().marginsAdded(frame).size() == outer)
        return;
    resize(innerSizeWithin(outer, frame));
    if (isVisible())
        return;
    // A hidden window hears of no resize until it is shown: the layout rule runs now, as it
    // does at every size of a shown window, so that what the start-up captures and shows is
    // the size the rule gives; and a window grown by its size stays on a screen.
    LayoutWindow();
    moveReachable(frameGeometry().topLeft());
}

void frmCard::moveReachable(QPoint wanted) {
    QList<QRect> areas;
    for (const QScreen *screen : QGuiApplication::screens())
        areas << screen->availableGeometry();
    const QRect frame = frameGeometry();
    const QSize reachable(twipsToPixels(smallestWindowWidth), twipsToPixels(smallestWindowHeight));
    const QPoint place = reachablePosition(wanted, frame.size(), reachable, areas);
    if (place != frame.topLeft())
        move(place);
}

void frmCard::fitOuterSize() {
    if (!isVisible())
        return;
    noteFrame();
    if (!outerToFit || windowState() != Qt::WindowNoState)
        return;
    // Known only once the window manager has framed the window; a window without a frame
    // stands as it was shown.
    const QMargins frame = frameNow();
    if (frame.isNull())
        return;
    // Fitted once. Back from maximised, the window manager may tell the state before it draws
    // the normal frame: a fit to the maximised window's frame is taken again once the frame
    // has changed, as it does unless both frames are the same.
    OuterFit &fit = *outerToFit;
    if (fit.fittedTo && (!fit.toMaximisedFrame || frame == *fit.fittedTo))
        return;
    fit.toMaximisedFrame = !fit.fittedTo && frame == maximisedFrame;
    fit.fittedTo = frame;
    const QSize inner = innerSizeWithin(fit.outer.size(), frame);
    fit.innerSizes << inner;
    // The whole rectangle, not only the size: a resize alone keeps the inner area's place,
    // which the window manager has just moved by the frame.
    setGeometry(QRect(fit.outer.topLeft() + QPoint(frame.left(), frame.top()), inner));
}
