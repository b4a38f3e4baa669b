#pragma once

// What the card list and card display tests share: a loaded window with helpers, and the
// card files they load.

#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

#include <array>

using namespace Qt::StringLiterals;

inline const QString noResult = u"message|検索結果|検索結果が０件です。"_s;

inline QString searchInput(const QString &initial) {
    return u"input|検索|検索キーを入力してください。|"_s + initial;
}

// A loaded window with what the list and display tests read from it and do to it.
struct ListSession : Session {
    using Session::Session;

    QStringList dialogsAfterLoad() const { return dialogs.transcript().mid(1); }
    QStringList column(int c) const {
        QStringList texts;
        for (int r = 0; r < control<CardGrid>(window, "fg")->rowCount(); ++r)
            texts << control<CardGrid>(window, "fg")->cellText(r, c);
        return texts;
    }
    QString display() const { return control<QTextEdit>(window, "Text1")->toPlainText(); }
    // A real click on a visible cell: the grid makes it current, then reports the click.
    void clickCell(int row, int column) {
        const QModelIndex index =
            control<CardGrid>(window, "fg")->QTableView::model()->index(row, column);
        control<CardGrid>(window, "fg")->scrollTo(index);
        const QPoint centre = control<CardGrid>(window, "fg")->visualRect(index).center();
        QVERIFY(control<CardGrid>(window, "fg")->viewport()->rect().contains(centre));
        QTest::mouseClick(control<CardGrid>(window, "fg")->viewport(), Qt::LeftButton, {}, centre);
    }
    // Moves the cursor and records it, as the arrow keys do.
    void standOn(int row, int column) {
        control<CardGrid>(window, "fg")->setCurrentCell(row, column);
        window.ShowCard();
    }
};

// Two groups of the same name, 動詞, around 名詞. Entries: 0 動詞, 1 名詞, 2 動詞,
// 3 未設定のみ, 4 チェック１のみ, 5 チェック２のみ, 6 全表示, 7 検索.
inline QByteArray groupsFile() {
    return cp932Lines({u"<グループ>,動詞"_s, u"comer,,食べる"_s, u"beber,,飲む"_s,
                       u"<グループ>,名詞"_s, u"gato,,猫"_s, u"casa,,家"_s, u"<グループ>,動詞"_s,
                       u"vivir,,住む"_s});
}

// Entries: 0 動物, 1 未設定のみ, 2 チェック１のみ, 3 チェック２のみ, 4 全表示, 5 検索.
inline QByteArray searchFile() {
    return cp932Lines({u"<グループ>,動物"_s, u"el gato,,猫"_s, u"El gato,,大きい猫"_s,
                       u"gatito,,子猫"_s, u"los gatos,,猫たち"_s, u"perro,,犬"_s});
}

// Numbers, upper and lower case, kana and equal keys in both columns.
inline QByteArray sortFile() {
    return cp932Lines({u"<グループ>,並べ替え"_s, u"b,,2"_s, u"10,,b"_s, u"9,,a"_s, u"B,,10"_s,
                       u"b,,あ"_s, u"あ,,9"_s, u"2.5,,B"_s, u"c,,a"_s});
}

// Group 動詞: a card with two notes and a card with empty second fields.
inline QByteArray verbsFile() {
    return cp932Lines({u"<グループ>,動詞"_s, u"comer,こめる,食べる,taberu,n1,n2"_s,
                       u"beber,,飲む,nomu"_s, u"<グループ>,名詞"_s, u"gato,,猫"_s});
}

inline constexpr int allCardsOfSortFile = 4;
inline constexpr int searchOfSearchFile = 5;

// The tests' own folder for the card files they write; each test starts with an empty store.
class ListAndDisplayTest : public QObject {
protected:
    QTemporaryDir folder;

    QString file(const QString &name, const QByteArray &bytes) {
        return writeFile(folder, name, bytes);
    }
};
