#pragma once

#include <QPointer>

class frmAbout;
class frmHelp1;

// Fill the window with its text and show it without blocking, building it first when it is
// not open. An open window is filled and shown again: there is never a second copy.
void ShowHelp(QPointer<frmHelp1> &window);
void ShowVersion(QPointer<frmAbout> &window);
