#include "startup/startup.h"

#include "startup/card_folder.h"

#include "deck/load_card_data.h"
#include "platform/dialogs.h"
#include "platform/end_system.h"
#include "platform/settings_store.h"

CardDeck StartUp(SettingsStore &store, Dialogs &dialogs, const std::optional<QString> &cardFile) {
    CardDeck deck = ChooseCardFile(store, dialogs, cardFile);
    EndOnLoadError(LoadCardData(deck), dialogs);
    return deck;
}

CardDeck ChooseCardFile(SettingsStore &store, Dialogs &dialogs,
                        const std::optional<QString> &cardFile) {
    CardDeck deck;
    deck.dataMax = parseDataMax(store.value(dataMaxKey, QString::number(defaultDataMax)));
    if (cardFile)
        deck.dataFileName = *cardFile;
    else
        SelectDataFile(deck, store, dialogs);
    return deck;
}

void EndOnLoadError(const std::optional<CardFileError> &error, Dialogs &dialogs) {
    if (!error)
        return;
    dialogs.message(cardFileErrorMessage(*error), QStringLiteral("データ入力エラー"));
    EndSystem();
}

void SelectDataFile(CardDeck &deck, SettingsStore &store, Dialogs &dialogs) {
    deck.dataFileName = store.value(fileNameKey, QString());
    const std::optional<QString> chosen = dialogs.openFile({
        .title = QStringLiteral("ミポラ　ファイル選択"),
        .filter = QStringLiteral("テキスト ファイル (*.txt)"),
        .initialFolder = cardFolderName,
        .fileName = deck.dataFileName,
    });
    if (!chosen || chosen->isEmpty())
        EndSystem();
    deck.dataFileName = *chosen;
}
