#include "deck/load_card_data.h"
#include "window/card_grid.h"
#include "window/card_text.h"
#include "window/frm_card.h"
#include "window/mark_rule.h"
#include "window/selector.h"
#include "window/step_rule.h"

#include <algorithm>

void frmCard::ShowAndNext() { stepThroughList(1); }

void frmCard::ShowAndPrevious() { stepThroughList(-1); }

void frmCard::stepThroughList(int direction) {
    if (!listHasCard())
        return;
    // A prompt on show is revealed where it stands; a full card moves on.
    if (!state.questionShown)
        moveCursorByStepFilter(direction);
    ShowCard();
    fg->setFirstVisibleRow(std::max(fg->currentRow() - 1, 0));
    fg->setFocus();
}

void frmCard::moveCursorByStepFilter(int direction) {
    const StepFilter filter = stepFilterOf(Combo2->text());
    if (!filter.moves)
        return;
    const int side = sideOfColumn(fg->currentColumn());
    const auto markOfRow = [this, side](int row) {
        return deck.markOf(fg->recordOfRow(row), side);
    };
    fg->setCurrentRow(rowAfterStep(filter, fg->currentRow(), direction, fg->rowCount(), markOfRow));
}

void frmCard::CycleCheckMark() {
    if (!listHasCard())
        return;
    const int row = fg->currentRow();
    const int column = columnOfCheckPress(fg->currentColumn());
    if (const std::optional<CheckPress> press =
            checkPressOn(fg->cellColour(row, column), deck.markColours())) {
        fg->setCellColour(row, column, press->colour);
        deck.setMark(getRow(), sideOfColumn(column), press->mark);
        noteMarkSet(getRow(), sideOfColumn(column));
    }
    fg->setFocus();
    UpdateCaption();
}

void frmCard::NextGroup() {
    const int index = Combo1->index();
    Combo1->selectIndex(index == deck.lastGroupIndex() ? 0 : index + 1);
}

void frmCard::PreviousGroup() {
    const int index = Combo1->index();
    Combo1->selectIndex(index == 0 ? deck.lastGroupIndex() : index - 1);
}

void frmCard::CycleStepFilter() {
    const int index = Combo2->index();
    Combo2->selectIndex(index == lastStepFilterIndex ? 0 : index + 1);
}

void frmCard::ApplyStepFilterSelection() {
    if (state.startupDone)
        fg->setFocus();
    UpdateCaption();
}
