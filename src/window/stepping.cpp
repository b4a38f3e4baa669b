#include "deck/load_card_data.h"
#include "window/card_grid.h"
#include "window/card_text.h"
#include "window/frm_card.h"
#include "window/selector.h"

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
    const QString filter = Combo2->text();
    const int wanted = markOfEntry(filter);
    if (filter != allFilterEntryName && wanted < 0)
        return;
    const int n = fg->rowCount();
    int row = fg->currentRow();
    const auto next = [n, direction](int r) { return (r + direction + n) % n; };
    if (wanted < 0) {
        row = next(row);
    } else {
        // One pass at most: with no other row in the wanted state this ends where it began.
        const auto side = static_cast<size_t>(sideOfColumn(fg->currentColumn()));
        for (int i = 0; i < n; ++i) {
            row = next(row);
            const int record = fg->recordOfRow(row);
            if (deck.cards[static_cast<size_t>(record)].checkState[side] == wanted)
                break;
        }
    }
    fg->setCurrentRow(row);
}

void frmCard::CycleCheckMark() {
    if (!listHasCard())
        return;
    const int row = fg->currentRow();
    // On the hidden record column the answer side is meant.
    const int column = std::min(fg->currentColumn(), 1);
    // The cell's colour decides, not the stored state: the first matching colour wins.
    const std::array<std::int32_t, 3> colours = deck.markColours();
    const auto found = std::find(colours.cbegin(), colours.cend(), fg->cellColour(row, column));
    if (found == colours.cend()) {
        fg->setFocus();
        UpdateCaption();
        return;
    }
    // Unset, check 1, check 2, and round again.
    const auto newState = static_cast<std::int16_t>((found - colours.cbegin() + 1) % 3);
    fg->setCellColour(row, column, colours[static_cast<size_t>(newState)]);
    deck.cards[static_cast<size_t>(getRow())]
        .checkState[static_cast<size_t>(sideOfColumn(column))] = newState;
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
