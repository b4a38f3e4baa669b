#pragma once

#include "support/scripted_dialogs.h"

#include "platform/settings_store.h"
#include "window/frm_card.h"

#include <memory>

class QWidget;
class Selector;

// A main window loaded from a card file, its open-file dialog answered with that file.
struct Session {
    explicit Session(const QString &cardFile);

    ScriptedDialogs dialogs;
    SettingsStore store;
    std::unique_ptr<frmCard> loaded; // the window, as the start-up built it
    frmCard &window;
};

// Triggers the window's menu entry of that object name; a missing one fails the test.
void triggerAction(QWidget &window, const QString &name);

// Shows a window and waits, with a bound, until it is exposed and active.
bool showActive(QWidget &window);

// Sizes a window so that its outer size, frame included, is the given twips.
void setOuterSize(QWidget &window, int widthTwips, int heightTwips);

// Puts the cursor on a cell of the list and asks its card afresh: the prompt only.
void showPrompt(frmCard &window, int row, int column);

// The same, then the whole card: the prompt and its other side.
void showFullCard(frmCard &window, int row, int column);

// The entries of a selector, top to bottom.
QStringList entriesOf(const Selector *selector);
