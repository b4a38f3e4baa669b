#pragma once

#include "deck/card_deck.h"
#include "window/window_state.h"

#include <QMainWindow>

class CardGrid;
class Dialogs;
class Selector;
class SettingsStore;

// The main window. It owns the deck and the window state for the whole run.
class frmCard final : public QMainWindow {
    Q_OBJECT
public:
    frmCard(Dialogs &dialogs, SettingsStore &store);

    // Start-up: asks for and loads the card file, then restores the view. Ends the system
    // when the dialog is cancelled or the file cannot be loaded.
    void Load();

    void RestoreWindow();
    void ComboSet();
    int getRow();

    // Open to the procedures of the window and to tests.
    CardDeck deck;
    WindowState state;
    Selector *Combo1;
    Selector *Combo2;
    CardGrid *fg;

private:
    Dialogs &dialogs;
    SettingsStore &store;
};
