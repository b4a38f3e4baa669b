/*
 * Loads the real main window with scripted dialogs and drives it for the tests. Session does the
 * whole loading in its constructor, and the prompt helpers rely on ShowCard adding the other side
 * when it is called again on the same cell.
 */
#include "support/window_session.h"
#include "support/window_controls.h"

#include "platform/units.h"
#include "window/card_grid.h"
#include "window/selector.h"

#include <QAction>
#include <QTest>

namespace {
std::unique_ptr<frmCard> loadAnswering(ScriptedDialogs &dialogs, SettingsStore &store,
                                       const QString &cardFile) {
    dialogs.expectOpenFile(cardFile);
    return frmCard::Load(dialogs, store);
}
} // namespace

// The dialogs and the store are declared before the window, so they exist when Load takes them and
// are destroyed after it.
Session::Session(const QString &cardFile)
    : loaded(loadAnswering(dialogs, store, cardFile)), window(*loaded) {}

bool showActive(QWidget &window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void setOuterSize(QWidget &window, int widthTwips, int heightTwips) {
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    window.resize(twipsToPixels(widthTwips) - frame.width(),
                  twipsToPixels(heightTwips) - frame.height());
}

void showPrompt(frmCard &window, int row, int column) {
    control<CardGrid>(window, "fg")->setCurrentCell(row, column);
    // Without this reset, ShowCard on the cell already shown could complete the card instead of
    // asking it.
    window.session().state().questionShown = false;
    window.ShowCard();
}

void showFullCard(frmCard &window, int row, int column) {
    showPrompt(window, row, column);
    window.ShowCard();
}

QStringList entriesOf(const Selector *selector) {
    QStringList entries;
    for (int i = 0; i < selector->count(); ++i)
        entries << selector->itemText(i);
    return entries;
}

void triggerAction(QWidget &window, const QString &name) {
    auto *action = window.findChild<QAction *>(name);
    // QVERIFY2 returns from this function only; the caller runs on after the failure.
    QVERIFY2(action, qPrintable(name));
    action->trigger();
}
