#include "platform/command_line.h"
#include "platform/dialogs.h"
#include "platform/file_size_signal.h"
#include "platform/qt_platform.h"
#include "platform/running_window.h"
#include "platform/settings_store.h"
#include "startup/prepare_application.h"
#include "version.h"
#include "window/frm_card.h"

#include <QApplication>

#include <cstdlib>

int main(int argc, char *argv[]) {
    ignoreFileSizeSignal();
    // Before the application: --help and --version need no display, and a relative card
    // file is found before the card folder's preparation may change the working folder.
    const CommandLine commandLine =
        readCommandLine(commandLineArguments(argc, argv), QString::fromLatin1(miporaVersion));
    if (commandLine.exitCode)
        return printAndExit(commandLine);
    // One card file, one window: a file open in a running window brings that window up.
    if (commandLine.cardFile &&
        askRunningWindowToRaise(*commandLine.cardFile, activationTokenOfThisStart()))
        return EXIT_SUCCESS;

    choosePlatform();
    QApplication app(argc, argv);
    prepareApplication();
    QtDialogs dialogs;
    SettingsStore store;
    const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store, commandLine.cardFile);
    window->listenForOutsideEnds();
    dialogs.setParent(window.get());
    window->show();
    return QApplication::exec();
}
