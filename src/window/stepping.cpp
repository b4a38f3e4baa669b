/*
 * Carries out the window's commands for stepping, marking and changing the selectors. Stepping and
 * marking do nothing when the list has no card. Selector commands go through selectIndex, which
 * emits clicked even if the entry stays the same.
 */
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/mark_rule.h"
#include "window/selector.h"

#include <algorithm>

void frmCard::ShowAndNext() { stepThroughList(1); }

void frmCard::ShowAndPrevious() { stepThroughList(-1); }

void frmCard::stepThroughList(int direction) {
    if (!listHasCard())
        return;
    const int row = study.rowOfStep(
        Combo2->text(),
        {.row = fg->currentRow(), .column = fg->currentColumn(), .groupEntry = Combo1->index()},
        direction, fg->rowCount(), [this](int r) { return fg->recordOfRow(r); });
    // A step may end where it began, as with a single row; the card is still shown again.
    if (row != fg->currentRow())
        fg->setCurrentRow(row);
    ShowCard();
    // Keeps the row above in view: row 5 scrolls to 4, row 0 to 0.
    fg->setFirstVisibleRow(std::max(fg->currentRow() - 1, 0));
    fg->setFocus();
}

void frmCard::CycleCheckMark() {
    if (!listHasCard())
        return;
    const int row = fg->currentRow();
    const int column = columnOfCheckPress(fg->currentColumn());
    // An empty result colours nothing and starts no delayed save.
    if (const std::optional<CheckPressed> press =
            study.pressCheck(getRow(), column, fg->cellColour(row, column))) {
        fg->setCellColour(row, press->column, press->colour);
        noteMarkSet(getRow(), press->side);
    }
    fg->setFocus();
    UpdateCaption();
}

void frmCard::NextGroup() { Combo1->selectIndex(study.nextGroupEntry(Combo1->index())); }

void frmCard::PreviousGroup() { Combo1->selectIndex(study.previousGroupEntry(Combo1->index())); }

void frmCard::CycleStepFilter() {
    Combo2->selectIndex(StudySession::nextStepFilterEntry(Combo2->index()));
}

void frmCard::SelectStepFilter(int index) { Combo2->selectIndex(index); }

void frmCard::ApplyStepFilterSelection() {
    // Until startup is done only the caption is updated and the focus is left alone.
    if (study.state().startupDone)
        fg->setFocus();
    UpdateCaption();
}
