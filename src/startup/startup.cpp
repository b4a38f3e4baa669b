#include "startup/startup.h"

#include "startup/card_folder.h"

#include "deck/load_card_data.h"
#include "platform/dialogs.h"
#include "platform/end_system.h"
#include "platform/settings_store.h"

#include <QDir>

#include <cstdlib>

CardDeck StartUp(SettingsStore &store, Dialogs &dialogs, const std::optional<QString> &cardFile) {
    CardDeck deck;
    deck.dataMax = parseDataMax(store.value(dataMaxKey, QString::number(defaultDataMax)));
    if (cardFile)
        deck.dataFileName = *cardFile;
    else
        SelectDataFile(deck, store, dialogs);
    if (const std::optional<CardFileError> error = LoadCardData(deck)) {
        dialogs.message(cardFileErrorMessage(*error, deck.dataFileName),
                        QStringLiteral("データ入力エラー"));
        // A card file that could not be opened is a failure, for a script or a desktop that
        // started the program on it; a cancelled dialog is the user's choice and is not.
        EndSystem(EXIT_FAILURE);
    }
    return deck;
}

void SelectDataFile(CardDeck &deck, SettingsStore &store, Dialogs &dialogs) {
    deck.dataFileName = store.value(fileNameKey, QString());
    const std::optional<QString> chosen = dialogs.openFile({
        .title = QStringLiteral("ミポラ　ファイル選択"),
        .filter = QStringLiteral("テキスト ファイル (*.txt)"),
        .initialFolder = cardFolderName,
        .fileName = deck.dataFileName,
        // The samples copied for an installed program sit in a hidden folder, which a file
        // manager does not show: the side bar leads there, and home.
        .sideBarFolders = {QDir::homePath(), QDir(userDataFolder()).filePath(cardFolderName)},
    });
    if (!chosen || chosen->isEmpty())
        EndSystem();
    deck.dataFileName = *chosen;
}

CardFileClaim ClaimCardFile(const QString &cardFile, Dialogs &dialogs, const QString &claimFolder) {
    CardFileClaim claim(cardFile, claimFolder);
    if (claim.sharedWithAnotherRun())
        dialogs.message(
            QStringLiteral("このカードファイルは、ほかのミポラでも開いています。\n%1\n\n"
                           "どちらで付けたチェックも保存されます。同じカードのチェックは、"
                           "後から変えたほうが残ります。")
                .arg(QDir::toNativeSeparators(cardFile)),
            QStringLiteral("カードファイル使用中"));
    return claim;
}
