#include "startup/prepare_application.h"

#include "platform/desktop_identity.h"
#include "platform/fonts.h"
#include "platform/translation.h"
#include "startup/card_folder.h"

void prepareApplication() {
    presentToDesktop();
    installToolkitTranslation();
    installFontSubstitutions();
    prepareCardFolder(installedSamplesFolder(), userDataFolder());
}
