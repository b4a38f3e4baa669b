#include "help/frm_about.h"
#include "help/frm_help1.h"
#include "help/show_help.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"
#include "window/window_keys.h"

#include <QWindow>

#include <algorithm>
#include <array>

namespace {
// The letter keys work wherever the focus stands in the window, with any modifier held. The
// menu captions name the letters as written here: the V in full width, the others in half.
constexpr std::array keyTable{
    WindowKey{Qt::Key_F, u"F", &frmCard::ShowAndNext},
    WindowKey{Qt::Key_V, u"Ｖ", &frmCard::ShowAndPrevious},
    WindowKey{Qt::Key_G, u"G", &frmCard::NextGroup},
    WindowKey{Qt::Key_B, u"B", &frmCard::PreviousGroup},
    WindowKey{Qt::Key_D, u"D", &frmCard::DisplayOnly},
    WindowKey{Qt::Key_S, u"S", &frmCard::SaveViewSettings},
    WindowKey{Qt::Key_A, u"A", &frmCard::CycleCheckMark},
    WindowKey{Qt::Key_R, u"R", &frmCard::ChooseDisplayBackColour},
    WindowKey{Qt::Key_E, u"E", &frmCard::ChooseDisplayTextColour},
    WindowKey{Qt::Key_W, u"W", &frmCard::ChooseDisplayFont},
    WindowKey{Qt::Key_Q, u"Q", &frmCard::MinimiseWindow},
    WindowKey{Qt::Key_X, u"X", &frmCard::ExitProgram},
    WindowKey{Qt::Key_Z, u"Z", &frmCard::PrintWindow},
    WindowKey{Qt::Key_T, u"T", &frmCard::CycleStepFilter},
    // The desktop's keys for help and for the menus, beside the letters.
    WindowKey{Qt::Key_F1, nullptr, &frmCard::ShowHelpWindow},
    WindowKey{Qt::Key_F10, nullptr, &frmCard::OpenMenuBar},
};

const WindowKey *findKey(int key) {
    const auto *found = std::find_if(keyTable.begin(), keyTable.end(),
                                     [key](const WindowKey &entry) { return entry.key == key; });
    return found != keyTable.end() ? found : nullptr;
}
} // namespace

const WindowKey &windowKey(int key) {
    const WindowKey *found = findKey(key);
    Q_ASSERT(found);
    return *found;
}

bool isWindowKey(int key) { return findKey(key) != nullptr; }

QString keyCaption(int key) {
    return u'[' + QString::fromUtf16(windowKey(key).letter) + QStringLiteral("キー]");
}

void frmCard::HandleWindowKey(int key) {
    if (const WindowKey *found = findKey(key))
        (this->*found->command)();
}

void frmCard::HandleListKey(int key, Qt::KeyboardModifiers) {
    // The list has moved its cursor already: the display follows the cell reached.
    if (key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down)
        ShowCard();
}

// Asked of the window system alone: the window, and what the program takes it for, becomes
// minimised once the window manager reports so. One that does not minimise (none at all, or
// a compositor without the notion) leaves both as they were.
void frmCard::MinimiseWindow() {
    QWindow *window = windowHandle();
    window->setWindowStates(window->windowStates() | Qt::WindowMinimized);
}

void frmCard::ShowHelpWindow() { ShowHelp(help); }

void frmCard::ShowVersionWindow() { ShowVersion(about); }

void frmCard::selectorGotFocus(Selector *selector) { study.state().focusIndex = selector->index(); }

void frmCard::selectorLostFocus(Selector *selector) {
    if (selector->index() != -1)
        return;
    if (study.state().focusIndex == -1)
        study.state().focusIndex = 0;
    selector->selectIndex(study.state().focusIndex);
}
