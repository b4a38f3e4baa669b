// The real start-up as far as the open-file dialog: what the program's main does before it,
// call for call, with the toolkit's own dialogs. The process ends at the dialog's first paint.
//   dialog_probe [--report]
// The dialog opens at the card folder of the working folder, on the card file the settings
// store names. With --report it prints the dialog's title, folder and pre-filled file.
#include "first_paint.h"

#include "platform/command_line.h"
#include "platform/desktop_identity.h"
#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/settings_store.h"
#include "platform/translation.h"
#include "startup/card_folder.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QFileDialog>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    const bool report = argc > 1 && std::strcmp(argv[1], "--report") == 0;
    // The report is no card file to open.
    const CommandLine commandLine =
        readCommandLine(commandLineArguments(report ? 1 : argc, argv), QString());
    if (commandLine.exitCode)
        return printAndExit(commandLine);

    QApplication app(argc, argv);
    const QFileDialog *shown = nullptr;
    ExitAtFirstPaint exit(
        [&shown](const QWidget &window) {
            shown = qobject_cast<const QFileDialog *>(&window);
            return shown != nullptr;
        },
        [&] {
            if (report)
                std::printf("title=%s folder=%s selected=%s\n", qPrintable(shown->windowTitle()),
                            qPrintable(shown->directory().absolutePath()),
                            qPrintable(shown->selectedFiles().join(u'|')));
        });
    presentToDesktop();
    installToolkitTranslation();
    installFontSubstitutions();
    prepareCardFolder(installedSamplesFolder(), userDataFolder());
    QtDialogs dialogs;
    SettingsStore store;
    // Ends inside: the dialog's first paint ends the process before a file is chosen.
    frmCard::Load(dialogs, store, commandLine.cardFile);
    std::fprintf(stderr, "the open-file dialog was never painted\n");
    return 1;
}
