#include "help/show_help.h"

#include "help/frm_about.h"
#include "help/frm_help1.h"
#include "help/help_text.h"

#include <QPlainTextEdit>

namespace {
// A minimised window is brought back: asking for it again means wanting to read it.
void bringUp(QWidget *window) {
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void ShowHelp(QPointer<frmHelp1> &window) {
    if (!window)
        window = new frmHelp1;
    window->Text1->setPlainText(helpText());
    bringUp(window);
}

void ShowVersion(QPointer<frmAbout> &window) {
    if (!window)
        window = new frmAbout;
    window->Text1->setPlainText(contactText());
    bringUp(window);
}
