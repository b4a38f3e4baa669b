/*
 * Surrounds the loading of a card file with what the user is asked and told. The capacity comes
 * from the settings store and the file name from the caller or the dialog, and both go into a new
 * deck that holds no cards yet. Load errors and a file shared with another run are reported
 * through the same Dialogs object, and control then returns to the caller.
 */
#include "startup/startup.h"

#include "startup/card_folder.h"

#include "platform/dialogs.h"
#include "platform/settings_store.h"

#include <QDir>

std::optional<CardDeck> ChooseCardFile(SettingsStore &store, Dialogs &dialogs,
                                       const std::optional<QString> &cardFile) {
    CardDeck deck;
    // The capacity is read before the dialog shows.
    deck.dataMax = parseDataMax(store.value(dataMaxKey, QString::number(defaultDataMax)));
    // A name given by the caller wins and no dialog opens; the stored name serves only to preset
    // the dialog.
    const std::optional<QString> chosen = cardFile ? cardFile : SelectDataFile(store, dialogs);
    if (!chosen)
        return std::nullopt;
    deck.dataFileName = *chosen;
    return deck;
}

bool TellLoadError(const std::optional<CardFileError> &error, const QString &cardFile,
                   Dialogs &dialogs) {
    if (error)
        dialogs.message(cardFileErrorMessage(*error, cardFile), QStringLiteral("データ入力エラー"));
    return error.has_value();
}

std::optional<QString> SelectDataFile(SettingsStore &store, Dialogs &dialogs) {
    const QString stored = store.value(fileNameKey, QString());
    std::optional<QString> chosen = dialogs.openFile({
        .title = QStringLiteral("ミポラ　ファイル選択"),
        .filter = QStringLiteral("テキスト ファイル (*.txt)"),
        .initialFolder = cardFolderName,
        .fileName = stored,
        // The samples copied for an installed program sit in a hidden folder, which a file
        // manager does not show: the side bar leads there, and home.
        .sideBarFolders = {QDir::homePath(), QDir(userDataFolder()).filePath(cardFolderName)},
    });
    // An accepted dialog with an empty name counts as a cancel, so the deck never gets an empty
    // name from here.
    if (!chosen || chosen->isEmpty())
        return std::nullopt;
    return chosen;
}

CardFileClaim ClaimCardFile(const QString &cardFile, Dialogs &dialogs, const QString &claimFolder) {
    CardFileClaim claim(cardFile, claimFolder);
    // Sharing is only reported: the claim is returned either way.
    if (claim.sharedWithAnotherRun())
        dialogs.message(
            QStringLiteral("このカードファイルは、ほかのミポラでも開いています。\n%1\n\n"
                           "どちらで付けたチェックも保存されます。同じカードのチェックは、"
                           "後から変えたほうが残ります。")
                .arg(QDir::toNativeSeparators(cardFile)),
            QStringLiteral("カードファイル使用中"));
    return claim;
}
