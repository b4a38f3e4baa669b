/*
 * Shows the list's current card in the text display and keeps the window title in step. ShowCard
 * hands the cursor position to the study session, shows the text it returns and then refreshes the
 * caption; a row with no record leaves everything as it was.
 */
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QTextEdit>

void frmCard::ShowCard() {
    if (!listHasCard())
        return;
    const CardOnShow shown = study.showCard(
        {.row = fg->currentRow(), .column = fg->currentColumn(), .groupEntry = Combo1->index()},
        getRow());
    if (fg->currentColumn() != shown.column)
        fg->setCurrentColumn(shown.column);
    Text1->setPlainText(shown.text);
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
        .fileTitle = study.deck().fileTitle,
    };
    const std::optional<int> record = listHasCard() ? std::optional(getRow()) : std::nullopt;
    setWindowTitle(study.caption(context, record, fg->currentColumn()));
}

void frmCard::showNoCard() {
    // The list is emptied first, so that UpdateCaption finds no card and passes no record.
    fg->setRows({});
    Text1->clear();
    UpdateCaption();
}
