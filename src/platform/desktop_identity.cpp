/*
 * Both settings are application-wide, so no window has to set them itself.
 */
#include "platform/desktop_identity.h"

#include "platform/app_icon.h"

#include <QGuiApplication>

void presentToDesktop() {
    QGuiApplication::setDesktopFileName(desktopEntryName);
    QGuiApplication::setWindowIcon(applicationIcon());
}
