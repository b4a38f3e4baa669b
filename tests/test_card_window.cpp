/*
 * Loads a small deck of two groups through a scripted open-file dialog and checks which entries
 * the card window's two selectors then offer.
 */
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QApplication>
#include <QTest>

class CardWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // QTest runs this before each test function, so settings stored by an earlier run cannot reach
    // the window.
    void init() { clearSettingsStore(); }

    void loadFillsTheSelectors() {
        const QString path = writeFile(
            folder, QStringLiteral("verbs.txt"),
            cp932Lines({QStringLiteral("<グループ>,動詞"), QStringLiteral("comer,,食べる"),
                        QStringLiteral("<グループ>,名詞"), QStringLiteral("el gato,,猫")}));
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(path);
        SettingsStore store;
        const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store);

        auto *combo1 = window->findChild<Selector *>(QStringLiteral("Combo1"));
        auto *combo2 = window->findChild<Selector *>(QStringLiteral("Combo2"));
        QVERIFY(combo1 && combo2 && window->findChild<CardGrid *>(QStringLiteral("fg")));
        // The group names come first, in the order of the file, and then five entries the file
        // does not contain.
        QCOMPARE(entriesOf(combo1),
                 QStringList({QStringLiteral("動詞"), QStringLiteral("名詞"),
                              QStringLiteral("未設定のみ"), QStringLiteral("チェック１のみ"),
                              QStringLiteral("チェック２のみ"), QStringLiteral("全表示"),
                              QStringLiteral("検索")}));
        // No group names here: the same deck leaves this selector with four entries.
        QCOMPARE(entriesOf(combo2),
                 QStringList({QStringLiteral("未設定のみ"), QStringLiteral("チェック１のみ"),
                              QStringLiteral("チェック２のみ"), QStringLiteral("全て")}));
        // The scripted answer must have been used up, and no dialog beyond it may have appeared.
        QVERIFY(dialogs.allAnswered());
        QVERIFY(dialogs.unexpectedDialogs().isEmpty());
    }
};

MIPORA_TEST_MAIN(CardWindowTest)
#include "test_card_window.moc"
