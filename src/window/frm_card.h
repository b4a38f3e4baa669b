#pragma once

#include "deck/card_deck.h"
#include "window/card_grid_model.h"
#include "window/window_state.h"

#include <QMainWindow>

#include <vector>

class CardGrid;
class Dialogs;
class QLabel;
class QPushButton;
class QTextEdit;
class Selector;
class SettingsStore;

// The main window. It owns the deck and the window state for the whole run; its
// procedures live in one source file per concern.
class frmCard final : public QMainWindow {
    Q_OBJECT
public:
    frmCard(Dialogs &dialogs, SettingsStore &store);

    // Start-up: asks for and loads the card file, then restores the view. Ends the system
    // when the dialog is cancelled or the file cannot be loaded.
    void Load();
    void RestoreWindow();

    // The deck and the selectors (deck_controls.cpp).
    void ComboSet();
    int getRow() const;
    bool listHasCard() const;

    // The list (list_building.cpp).
    void RefreshList();
    void ApplyGroupSelection();
    void BuildGroupList();
    void BuildSearchList();
    void AddListRow(std::vector<GridRow> &rows, int record) const;
    void PositionList(std::vector<GridRow> rows);
    void SetSortOrder(int order);

    // The display and the caption (display.cpp).
    void ShowCard();
    void DisplayOnly();
    void UpdateCaption();

    // Stepping and check marks (stepping.cpp).
    void ShowAndNext();
    void ShowAndPrevious();
    void CycleCheckMark();
    void NextGroup();
    void PreviousGroup();
    void CycleStepFilter();
    void ApplyStepFilterSelection();

    // Open to the procedures of the window and to tests.
    CardDeck deck;
    WindowState state;
    Selector *Combo1;
    Selector *Combo2;
    CardGrid *fg;
    QTextEdit *Text1;
    QPushButton *cmdBack;
    QPushButton *disp;
    QPushButton *cmdAdvance;
    QPushButton *cmdCheck;
    QLabel *Label1;

private:
    void createMenus();
    int &savedRowOfSelection();
    void showNoCard();
    void stepThroughList(int direction);
    void moveCursorByStepFilter(int direction);
    // Selects entry 0 after an empty result, unless that is already what failed.
    void fallBackToEntryZero();

    Dialogs &dialogs;
    SettingsStore &store;
    bool fallingBackToEntryZero = false;
};
