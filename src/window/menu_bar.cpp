#include "window/frm_card.h"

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
    std::function<void(frmCard &)> action;
};

struct Menu {
    const char16_t *name;
    const char16_t *caption;
    std::vector<MenuEntry> entries;
};

std::vector<Menu> menuTable() {
    return {
        {u"mnuMenu",
         u"メニュー",
         {
             {1, u"mnuNowDisp", u"表示のみ（データ表示の繰り返し）[Dキー]", &frmCard::DisplayOnly},
             {1, u"mnuJyun", u"リスト表示順変更", nullptr},
             {2, u"mnuLstDspRead", u"読み込み順", [](frmCard &w) { w.SetSortOrder(0); }},
             {2, u"mnuLstHidari", u"左リスト順", [](frmCard &w) { w.SetSortOrder(1); }},
             {2, u"mnuLstMigi", u"右リスト順", [](frmCard &w) { w.SetSortOrder(2); }},
         }},
    };
}

} // namespace

void frmCard::createMenus() {
    for (const Menu &menu : menuTable()) {
        QMenu *top = menuBar()->addMenu(QString::fromUtf16(menu.caption));
        top->setObjectName(QString::fromUtf16(menu.name));
        QMenu *submenu = nullptr;
        for (const MenuEntry &entry : menu.entries) {
            const QString caption = QString::fromUtf16(entry.caption);
            QAction *action = nullptr;
            if (caption == u"-") {
                action = (entry.level == 1 ? top : submenu)->addSeparator();
            } else if (entry.level == 1 && !entry.action) {
                submenu = top->addMenu(caption);
                submenu->setObjectName(QString::fromUtf16(entry.name));
                continue;
            } else {
                action = (entry.level == 1 ? top : submenu)->addAction(caption);
                connect(action, &QAction::triggered, this,
                        [this, run = entry.action] { run(*this); });
            }
            action->setObjectName(QString::fromUtf16(entry.name));
        }
    }
}
