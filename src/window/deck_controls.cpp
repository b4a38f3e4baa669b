#include "deck/load_card_data.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

void frmCard::ComboSet() {
    for (const QString &entry : study.deck().GroupTable)
        Combo1->addEntry(entry);
    for (const QString &entry : markedOnlyEntryNames)
        Combo2->addEntry(entry);
    Combo2->addEntry(allFilterEntryName);
}

int frmCard::getRow() const {
    // The record index lives in the hidden column of the current row.
    return fg->recordOfRow(fg->currentRow());
}

bool frmCard::listHasCard() const {
    return fg->rowCount() > 0 && fg->currentRow() >= 0 &&
           fg->recordOfRow(fg->currentRow()) != noRecord;
}
