#include "window/card_grid.h"
#include "window/card_text.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QTextEdit>

void frmCard::ShowCard() {
    if (!listHasCard())
        return;
    // The hidden record column is no side of a card.
    if (fg->currentColumn() > 1)
        fg->setCurrentColumn(1);
    const int row = fg->currentRow();
    const int column = fg->currentColumn();
    if (row != savedRowOfSelection() || column != state.savedColumn)
        state.questionShown = false;

    const CardRecord &card = deck.card(getRow());
    const bool fullCard = state.questionShown;
    QStringList lines = cardDisplayLines(card, sideOfColumn(column), fullCard);
    for (QString &line : lines)
        line = cappedText(line, longestShownField);
    Text1->setPlainText(lines.join(u'\n'));
    state.questionShown = !fullCard;

    if (state.startupDone) {
        savedRowOfSelection() = row;
        state.savedColumn = column;
    }
    UpdateCaption();
}

void frmCard::DisplayOnly() {
    ShowCard();
    fg->setFocus();
}

void frmCard::UpdateCaption() {
    const CaptionContext context{
        .row = fg->currentRow(),
        .rowCount = fg->rowCount(),
        .groupEntry = Combo1->text(),
        .stateName = {},
        .stepFilter = Combo2->text(),
        .fileTitle = deck.fileTitle,
    };
    if (!listHasCard()) {
        setWindowTitle(windowTitleText(captionText(nullptr, questionSide, false, context)));
        return;
    }
    const CardRecord &card = deck.card(getRow());
    const int side = sideOfColumn(fg->currentColumn());
    CaptionContext withState = context;
    withState.stateName = deck.checkStateName(card.markOf(side));
    setWindowTitle(windowTitleText(captionText(&card, side, !state.questionShown, withState)));
}

void frmCard::showNoCard() {
    fg->setRows({});
    Text1->clear();
    UpdateCaption();
}
