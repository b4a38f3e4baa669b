// The real start-up without a person at the open-file dialog: the program's main, call for
// call, except that the card file's path comes from the command line and is answered through
// the scripted dialogs; the window is loaded, restored from its view settings file, shown, and
// the process ends at its first paint.
//   startup_probe CARD_FILE [--report]
// With --report it prints what was loaded, to check the run measured what it should.
#include "first_paint.h"
#include "support/window_controls.h"

#include "platform/settings_store.h"
#include "startup/prepare_application.h"
#include "support/scripted_dialogs.h"
#include "window/card_grid.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
    QElapsedTimer clock;
    clock.start();
    QApplication app(argc, argv);
    const qint64 appNs = clock.nsecsElapsed();
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_probe CARD_FILE [--report]\n");
        return 2;
    }
    const bool report = argc > 2 && std::strcmp(argv[2], "--report") == 0;
    prepareApplication();
    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(QString::fromLocal8Bit(argv[1]));
    SettingsStore store;
    const std::unique_ptr<frmCard> loaded = frmCard::Load(dialogs, store);
    frmCard &window = *loaded;
    const qint64 loadedNs = clock.nsecsElapsed();
    ExitAtFirstPaint exit(window, [&] {
        if (report)
            std::printf("cards=%zu rows=%d unexpected_dialogs=%lld title=%s\n"
                        "ms from main: application %.1f, card file read and window built %.1f, "
                        "painted %.1f\n",
                        window.session().deck().cards.size(),
                        control<CardGrid>(window, "fg")->rowCount(),
                        static_cast<long long>(dialogs.unexpectedDialogs().size()),
                        qPrintable(window.windowTitle()), appNs / 1e6, loadedNs / 1e6,
                        clock.nsecsElapsed() / 1e6);
    });
    window.show();
    return QApplication::exec();
}
