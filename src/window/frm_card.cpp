#include "window/frm_card.h"

#include "platform/units.h"
#include "startup/startup.h"
#include "window/card_grid.h"
#include "window/selector.h"

#include <QPushButton>
#include <QTextEdit>

namespace {
// Places a control at its position in twips; the list and the display are placed again on
// every resize.
void placeTwips(QWidget *control, int left, int top, int width, int height) {
    control->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                         twipsToPixels(height));
}

template <typename Control> Control *addControl(QWidget *parent, const char16_t *name) {
    auto *control = new Control(parent);
    control->setObjectName(QString::fromUtf16(name));
    return control;
}
} // namespace

frmCard::frmCard(Dialogs &dialogs, SettingsStore &store) : dialogs(dialogs), store(store) {
    setObjectName(QStringLiteral("frmCard"));
    auto *area = new QWidget(this);
    setCentralWidget(area);

    Combo1 = addControl<Selector>(area, u"Combo1");
    placeTwips(Combo1, 60, 0, 1995, 300);
    disp = addControl<QPushButton>(area, u"disp");
    disp->setText(QStringLiteral("表示のみ"));
    placeTwips(disp, 3240, 0, 975, 315);
    Combo2 = addControl<Selector>(area, u"Combo2");
    placeTwips(Combo2, 6480, 0, 1695, 300);

    fg = addControl<CardGrid>(area, u"fg");
    placeTwips(fg, 120, 600, 1755, 2235);
    Text1 = addControl<QTextEdit>(area, u"Text1");
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    placeTwips(Text1, 2520, 720, 3435, 1935);

    connect(Combo1, &Selector::clicked, this, &frmCard::ApplyGroupSelection);
    connect(fg, &CardGrid::cellClicked, this, &frmCard::ShowCard);
    connect(disp, &QPushButton::clicked, this, &frmCard::DisplayOnly);
    createMenus();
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
    state.savedRow.assign(deck.GroupTable.size(), 0);

    ComboSet();
    Combo1->selectText(deck.GroupTable.first());
    Combo2->selectIndex(0);
    Combo1->selectIndex(0);
    Combo2->selectIndex(0);
    state.listMode = 0;
    state.startupDone = false;
    fg->setCurrentCell(state.savedRow[0], state.savedColumn);
    RefreshList();
    state.startupDone = true;
    fg->setFirstVisibleRow(0);
    fg->setFirstVisibleColumn(fg->currentColumn());
    state.listMode = 1;
    ShowCard();
}
