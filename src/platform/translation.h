#pragma once

#include <QLibraryInfo>
#include <QString>

// Gives the toolkit's own texts (the buttons and labels of its dialogs) in Japanese,
// whatever the locale: every other text of the program is Japanese. Needs the application
// object. Returns false, and changes nothing, when the translation is not installed.
bool installToolkitTranslation(
    const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
