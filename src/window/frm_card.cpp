#include "window/frm_card.h"

#include "platform/units.h"
#include "startup/startup.h"
#include "window/card_grid.h"
#include "window/selector.h"

namespace {
// Places a control at its position in twips; the list is placed again on every resize.
void placeTwips(QWidget *control, int left, int top, int width, int height) {
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}
} // namespace

frmCard::frmCard(Dialogs &dialogs, SettingsStore &store)
    : dialogs(dialogs), store(store) {
    setObjectName(QStringLiteral("frmCard"));
    auto *area = new QWidget(this);
    setCentralWidget(area);

    Combo1 = new Selector(area);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    placeTwips(Combo1, 60, 0, 1995, 300);

    Combo2 = new Selector(area);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    placeTwips(Combo2, 6480, 0, 1695, 300);

    fg = new CardGrid(area);
    fg->setObjectName(QStringLiteral("fg"));
    placeTwips(fg, 120, 600, 1755, 2235);
}

void frmCard::Load() {
    StartUp(deck, state, store, dialogs);
    RestoreWindow();
}

void frmCard::RestoreWindow() {
    fg->setColumnWidthPixels(0, twipsToPixels(1900));
    fg->setColumnWidthPixels(1, twipsToPixels(1600));
    fg->setColumnWidthPixels(2, 0);
    resize(twipsToPixels(10000), twipsToPixels(4000));
    move(twipsToPixels(500), twipsToPixels(500));
    ComboSet();
}
