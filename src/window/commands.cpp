#include "help/frm_about.h"
#include "help/frm_help1.h"
#include "help/show_help.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <algorithm>
#include <array>

namespace {
struct WindowKey {
    int key;
    void (frmCard::*command)();
};

// The letter keys work wherever the focus stands in the window, with any modifier held.
constexpr std::array windowKeys{
    WindowKey{Qt::Key_F, &frmCard::ShowAndNext},
    WindowKey{Qt::Key_V, &frmCard::ShowAndPrevious},
    WindowKey{Qt::Key_G, &frmCard::NextGroup},
    WindowKey{Qt::Key_B, &frmCard::PreviousGroup},
    WindowKey{Qt::Key_D, &frmCard::DisplayOnly},
    WindowKey{Qt::Key_S, &frmCard::SaveViewSettings},
    WindowKey{Qt::Key_A, &frmCard::CycleCheckMark},
    WindowKey{Qt::Key_R, &frmCard::ChooseDisplayBackColour},
    WindowKey{Qt::Key_E, &frmCard::ChooseDisplayTextColour},
    WindowKey{Qt::Key_W, &frmCard::ChooseDisplayFont},
    WindowKey{Qt::Key_Q, &frmCard::MinimiseWindow},
    WindowKey{Qt::Key_X, &frmCard::ExitProgram},
    WindowKey{Qt::Key_Z, &frmCard::PrintWindow},
    WindowKey{Qt::Key_T, &frmCard::CycleStepFilter},
};
} // namespace

void frmCard::HandleWindowKey(int key) {
    const auto *found = std::find_if(windowKeys.begin(), windowKeys.end(),
                                     [key](const WindowKey &entry) { return entry.key == key; });
    if (found != windowKeys.end())
        (this->*found->command)();
}

void frmCard::HandleListKey(int key, Qt::KeyboardModifiers) {
    // The list has moved its cursor already: the display follows the cell reached.
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
        ShowCard();
}

void frmCard::MinimiseWindow() { showMinimized(); }

void frmCard::ShowHelpWindow() { ShowHelp(help); }

void frmCard::ShowVersionWindow() { ShowVersion(about); }

void frmCard::selectorGotFocus(Selector *selector) { state.focusIndex = selector->index(); }

void frmCard::selectorLostFocus(Selector *selector) {
    if (selector->index() != -1)
        return;
    if (state.focusIndex == -1)
        state.focusIndex = 0;
    selector->selectIndex(state.focusIndex);
}
