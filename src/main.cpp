#include "platform/dialogs.h"
#include "platform/app_icon.h"
#include "platform/fonts.h"
#include "platform/settings_store.h"
#include "startup/card_folder.h"
#include "window/frm_card.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    QApplication::setWindowIcon(appIcon());
    prepareCardFolder(installedSamplesFolder(), userDataFolder());
    QtDialogs dialogs;
    SettingsStore store;
    frmCard window(dialogs, store);
    window.Load();
    window.listenForOutsideEnds();
    dialogs.setParent(&window);
    window.show();
    return QApplication::exec();
}
