/*
 * Builds the window's menu bar from one table. createMenus walks the rows from top to bottom and
 * makes each a separator, a submenu or an action, so the order of the rows settles both the layout
 * and the submenu a level 2 row joins. Every action keeps its own copy of the row's function and
 * calls it with the window when triggered. OpenMenuBar works on the finished bar and opens its
 * first menu.
 */
#include "window/frm_card.h"
#include "window/selector.h"
#include "window/window_keys.h"

#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace {

// One row per menu entry, top to bottom; level 2 entries belong to the submenu of the
// nearest level 1 entry above them, and an entry without an action opens its submenu.
struct MenuEntry {
    int level;
    const char16_t *name;
    const char16_t *caption;
    // Empty for separators as well as for entries that open a submenu; the caption tells the two
    // apart.
    std::function<void(frmCard &)> action;
    // The window key the caption names after its text, if any.
    int key = 0;
};

// An entry that names a window key: its caption ends with the key, and it runs the key's
// command, so that the menu and the keyboard cannot come apart.
MenuEntry keyEntry(int level, const char16_t *name, const char16_t *caption, int key) {
    return {level, name, caption, windowKey(key).command, key};
}

struct Menu {
    const char16_t *name;
    const char16_t *caption;
    std::vector<MenuEntry> entries;
};

std::function<void(frmCard &)> stepFilter(int index) {
    return [index](frmCard &window) { window.SelectStepFilter(index); };
}

std::function<void(frmCard &)> sortOrder(SortOrder order) {
    return [order](frmCard &window) { window.SetSortOrder(order); };
}

// The pointer to member names a field of the deck, not a place in one particular deck, so the
// entry stays valid when the window takes another deck.
std::function<void(frmCard &)> listColour(std::int32_t CardDeck::*colour) {
    return [colour](frmCard &window) { window.ChooseListColour(colour); };
}

std::vector<Menu> menuTable() {
    return {
        {u"mnuMenu",
         u"メニュー",
         {
             keyEntry(1, u"mnuBack", u"表示＆前（データ表示と前データに移動）", Qt::Key_V),
             keyEntry(1, u"mnuNowDisp", u"表示のみ（データ表示の繰り返し）", Qt::Key_D),
             keyEntry(1, u"mnuAdvance", u"表示＆次（データ表示と次データに移動）", Qt::Key_F),
             {1, u"bar00", u"-", nullptr},
             keyEntry(1, u"mnuOKflg", u"チェック（表示リスト選択行の背景色を色替え表示）",
                      Qt::Key_A),
             {1, u"bar001", u"-", nullptr},
             {1, u"mnuBNDsp", u"前＆次表示（前または次で表示していくデータ）", nullptr, Qt::Key_T},
             {2, u"mnuNoSetOnly", u"未設定のみ", stepFilter(0)},
             {2, u"mnuCheck1Only", u"チェック１のみ", stepFilter(1)},
             {2, u"mnuCheck2Only", u"チェック２のみ", stepFilter(2)},
             {2, u"mnuAllDispSet", u"全て", stepFilter(3)},
             {1, u"bar01", u"-", nullptr},
             {1, u"mnuJyun", u"リスト表示順変更", nullptr},
             {2, u"mnuLstDspRead", u"読み込み順", sortOrder(SortOrder::readOrder)},
             {2, u"mnuLstHidari", u"左リスト順", sortOrder(SortOrder::byLeftColumn)},
             {2, u"mnuLstMigi", u"右リスト順", sortOrder(SortOrder::byRightColumn)},
             {1, u"bar12", u"-", nullptr},
             keyEntry(1, u"mnuBack2", u"前のグループに移動", Qt::Key_B),
             keyEntry(1, u"mnuNext", u"次のグループに移動", Qt::Key_G),
             {1, u"bar02", u"-", nullptr},
             keyEntry(1, u"mnuLittle", u"最小化", Qt::Key_Q),
             {1, u"bar03", u"-", nullptr},
             keyEntry(1, u"mnuExit", u"終了", Qt::Key_X),
         }},
        {u"mnuButton",
         u"フォント＆色設定",
         {
             {1, u"mnuDisp", u"表示エリア", nullptr},
             keyEntry(2, u"mnuFont", u"表示文字フォント", Qt::Key_W),
             keyEntry(2, u"mnuColorMoji", u"表示文字色", Qt::Key_E),
             keyEntry(2, u"mnuColorBack", u"表示背景色", Qt::Key_R),
             {1, u"bar11", u"-", nullptr},
             {1, u"mnuList", u"リスト", nullptr},
             {2, u"mnuListFontSet", u"リスト文字フォント", &frmCard::ChooseListFont},
             {2, u"mnuCheck0Color", u"リスト未設定背景色", listColour(&CardDeck::unsetColour)},
             {2, u"mnuCheck1Color", u"リストチェック１背景色", listColour(&CardDeck::check1Colour)},
             {2, u"mnuCheck2Color", u"リストチェック２背景色", listColour(&CardDeck::check2Colour)},
         }},
        {u"mnuHelp",
         u"ヘルプ",
         {
             {1, u"mnuHelp1Disp", u"操作説明等", &frmCard::ShowHelpWindow},
             {1, u"mnuHelp3Disp", u"バージョン", &frmCard::ShowVersionWindow},
         }},
    };
}

} // namespace

void frmCard::OpenMenuBar() {
    const QList<QAction *> menus = menuBar()->actions();
    // Taking the first of an empty list is not allowed, so a bar without menus is left alone.
    if (!menus.isEmpty())
        menuBar()->setActiveAction(menus.first());
}

void frmCard::createMenus() {
    for (const Menu &menu : menuTable()) {
        QMenu *top = menuBar()->addMenu(QString::fromUtf16(menu.caption));
        top->setObjectName(QString::fromUtf16(menu.name));
        // Starts empty for each menu: a level 2 row needs a level 1 row that opens a submenu
        // before it in the same menu, or there is nothing to add it to.
        QMenu *submenu = nullptr;
        for (const MenuEntry &entry : menu.entries) {
            const QString caption =
                QString::fromUtf16(entry.caption) + (entry.key ? keyCaption(entry.key) : QString());
            QAction *action = nullptr;
            // Tested before the submenu case, because a level 1 separator has no action either and
            // would otherwise become a submenu captioned "-". Separator rows must carry no key, as
            // a key's text would be added to the caption and spoil the match.
            if (caption == u"-") {
                action = (entry.level == 1 ? top : submenu)->addSeparator();
            } else if (entry.level == 1 && !entry.action) {
                // The missing action decides, not the key: mnuBNDsp shows its key in the caption
                // and still opens a submenu. The submenu takes the level 2 rows until the next one
                // replaces it.
                submenu = top->addMenu(caption);
                submenu->setObjectName(QString::fromUtf16(entry.name));
                // No action was made for this row, so the naming at the end of the loop must be
                // skipped.
                continue;
            } else {
                action = (entry.level == 1 ? top : submenu)->addAction(caption);
                // The function is copied into the connection, since the table is a temporary that
                // is gone once the menus are built, long before an entry is chosen.
                connect(action, &QAction::triggered, this,
                        [this, run = entry.action] { run(*this); });
            }
            action->setObjectName(QString::fromUtf16(entry.name));
        }
    }
}
