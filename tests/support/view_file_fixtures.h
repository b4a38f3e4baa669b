#pragma once

// What the view settings tests share: a deck of four groups in a temporary folder, the view
// file beside it, and helpers that read the window and the written file.

#include "support/card_marks.h"
#include "support/child_process.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "platform/settings_store.h"
#include "platform/units.h"
#include "settings/view_settings_file.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextEdit>

#include <array>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

struct Card {
    const char16_t *group;
    const char16_t *question1;
    const char16_t *question2;
    const char16_t *answer1;
    const char16_t *answer2;
};

// Four groups: 動詞 records 0-3, 名詞 4-5, 形容詞 6-7, 副詞 8-23 (long enough to scroll).
inline constexpr std::array<Card, 24> cards{{
    {u"動詞", u"comer", u"コメール", u"食べる", u"たべる"},
    {u"動詞", u"beber", u"ベベール", u"飲む", u"のむ"},
    {u"動詞", u"vivir", u"ビビール", u"住む", u"すむ"},
    {u"動詞", u"hablar", u"アブラール", u"話す", u"はなす"},
    {u"名詞", u"el gato", u"エル ガト", u"猫", u"ねこ"},
    {u"名詞", u"la casa", u"ラ カサ", u"家", u"いえ"},
    {u"形容詞", u"grande", u"グランデ", u"大きい", u"おおきい"},
    {u"形容詞", u"rojo", u"ロホ", u"赤い", u"あかい"},
    {u"副詞", u"siempre", u"シエンプレ", u"いつも", u"いつも"},
    {u"副詞", u"nunca", u"ヌンカ", u"決して", u"けっして"},
    {u"副詞", u"ahora", u"アオラ", u"今", u"いま"},
    {u"副詞", u"hoy", u"オイ", u"今日", u"きょう"},
    {u"副詞", u"ayer", u"アジェール", u"昨日", u"きのう"},
    {u"副詞", u"luego", u"ルエゴ", u"後で", u"あとで"},
    {u"副詞", u"tarde", u"タルデ", u"遅く", u"おそく"},
    {u"副詞", u"pronto", u"プロント", u"すぐに", u"すぐに"},
    {u"副詞", u"bien", u"ビエン", u"よく", u"よく"},
    {u"副詞", u"mal", u"マル", u"悪く", u"わるく"},
    {u"副詞", u"mucho", u"ムチョ", u"たくさん", u"たくさん"},
    {u"副詞", u"poco", u"ポコ", u"少し", u"すこし"},
    {u"副詞", u"casi", u"カシ", u"ほとんど", u"ほとんど"},
    {u"副詞", u"lejos", u"レホス", u"遠くに", u"とおくに"},
    {u"副詞", u"cerca", u"セルカ", u"近くに", u"ちかくに"},
    {u"副詞", u"arriba", u"アリバ", u"上に", u"うえに"},
}};

inline const QStringList groupEntries{u"動詞"_s,           u"名詞"_s,       u"形容詞"_s,
                                      u"副詞"_s,           u"未設定のみ"_s, u"チェック１のみ"_s,
                                      u"チェック２のみ"_s, u"全表示"_s,     u"検索"_s};
inline const QStringList stepFilterEntries{u"未設定のみ"_s, u"チェック１のみ"_s,
                                           u"チェック２のみ"_s, u"全て"_s};
inline constexpr int adverbsEntry = 3;
inline constexpr int allCardsEntry = 7;

inline QByteArray cardFileBytes() {
    QStringList lines{u"# スペイン語の単語"_s};
    const char16_t *group = nullptr;
    for (const Card &card : cards) {
        if (!group || QStringView(group) != QStringView(card.group)) {
            group = card.group;
            lines << u"<グループ>,"_s + QString::fromUtf16(group);
        }
        lines << QStringList{QString::fromUtf16(card.question1), QString::fromUtf16(card.question2),
                             QString::fromUtf16(card.answer1), QString::fromUtf16(card.answer2)}
                     .join(u',');
    }
    return cp932Lines(lines);
}

// What the display holds while it asks a card from a side (0 question, 1 answer).
inline QString promptOf(int record, int side) {
    const Card &card = cards[static_cast<size_t>(record)];
    return side == 0 ? u"\n"_s + QString::fromUtf16(card.question1) + u'\n' +
                           QString::fromUtf16(card.question2)
                     : u"\n"_s + QString::fromUtf16(card.answer1) + u'\n' +
                           QString::fromUtf16(card.answer2);
}

// A geometry value in twips after the window has taken it in whole pixels.
inline int throughPixels(int twips) { return pixelsToTwips(twipsToPixels(twips)); }

inline QList<int> restoreGeometryOf(const frmCard &window) {
    const TwipsGeometry &g = window.session().state().restoreGeometry;
    return {g.height, g.width, g.top, g.left};
}

// Every marked side as "card side state".
inline QStringList marksOf(const frmCard &window) {
    QStringList marks;
    for (int card = 0; card <= window.session().deck().lastRecordIndex(); ++card)
        for (int side : {0, 1})
            if (const int state = window.session().deck().markOf(card, side))
                marks << u"%1 %2 %3"_s.arg(card).arg(side).arg(state);
    return marks;
}

inline std::vector<int> zeroRows() {
    return std::vector<int>(static_cast<size_t>(groupEntries.size()), 0);
}

// Presses a key where the user would: on the control that has the focus.
inline void pressKey(frmCard &window, Qt::Key key) {
    QWidget *focused = QApplication::focusWidget();
    QTest::keyClick(
        focused && focused->window() == &window ? focused : control<CardGrid>(window, "fg"), key);
}

// Puts the cursor on a cell of an entry and shows its prompt, as a click would.
inline void standOn(frmCard &window, int entry, int row, int column) {
    control<Selector>(window, "Combo1")->selectIndex(entry);
    control<CardGrid>(window, "fg")->setCurrentCell(row, column);
    window.ShowCard();
}

// A view settings file: the title comment, then the given lines.
inline QStringList viewFile(const QStringList &values) {
    return QStringList{u"#"_s, u"#  ミポラの動作設定情報"_s, u"#"_s, QString()} + values;
}

// The window's geometry lines, in the order the file holds them.
inline QStringList geometryLines(int height, int width, int top, int left) {
    return {u"<ウィンドウの高さ>,%1"_s.arg(height), u"<ウィンドウの幅>,%1"_s.arg(width),
            u"<ウィンドウの位置（上）>,%1"_s.arg(top), u"<ウィンドウの位置（左）>,%1"_s.arg(left)};
}

class ViewFileTest : public QObject {
protected:
    std::unique_ptr<QTemporaryDir> folder;
    QString cardPath;
    QString viewPath;
    QString backupPath;

    void writeView(const QStringList &lines) {
        writeFile(*folder, u"deck.inf"_s, cp932Lines(lines));
    }

    enum class Shown { Yes, No };

    // Loads a window from the deck in a forked child, shows it unless told not to, and runs
    // `action` on it: a save on the way out ends the process, which must be seen on a real
    // one. A window that cannot be shown ends the child with code 3.
    // `answers` queues the answers of the dialogs that come after the open-file dialog.
    ChildOutcome inChildWindow(Shown shown, const std::function<void(frmCard &)> &action,
                               const std::function<void(ScriptedDialogs &)> &answers = {}) {
        ScriptedDialogs dialogs;
        return runInChild(dialogs, [this, &dialogs, shown, &action, &answers] {
            SettingsStore store;
            dialogs.expectOpenFile(cardPath);
            if (answers)
                answers(dialogs);
            const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store);
            if (shown == Shown::Yes && !showActive(*window))
                std::_Exit(3);
            action(*window);
        });
    }

    // A fresh folder with the card file and no settings store values.
    void prepare() {
        clearSettingsStore();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        cardPath = writeFile(*folder, u"deck.txt"_s, cardFileBytes());
        viewPath = folder->filePath(u"deck.inf"_s);
        backupPath = viewPath + u".bak"_s;
    }
};
