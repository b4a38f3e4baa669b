#include "platform/translation.h"

#include <QCoreApplication>
#include <QTranslator>

bool installToolkitTranslation(const QString &folder) {
    // Owned by the application, which needs it for as long as it shows a dialog.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QStringLiteral("qtbase_ja"), folder) &&
        QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}
