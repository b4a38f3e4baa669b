#pragma once

#include "support/scripted_dialogs.h"

#include "platform/settings_store.h"
#include "window/frm_card.h"

class QWidget;

// A main window loaded from a card file, its open-file dialog answered with that file.
struct Session {
    explicit Session(const QString &cardFile);

    ScriptedDialogs dialogs;
    SettingsStore store;
    frmCard window;
};

// Shows a window and waits, with a bound, until it is exposed and active.
bool showActive(QWidget &window);
