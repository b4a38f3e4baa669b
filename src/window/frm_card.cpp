#include "window/frm_card.h"

#include "deck/load_card_data.h"
#include "platform/controls.h"
#include "platform/end_system.h"
#include "platform/fonts.h"
#include "platform/running_window.h"
#include "platform/units.h"
#include "startup/startup.h"
#include "window/card_grid.h"
#include "window/frame_extents_watch.h"
#include "window/key_preview.h"
#include "window/selector.h"
#include "window/selector_accessible.h"
#include "window/window_system_state.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

#include <cstdlib>
#include <thread>

namespace {
// What a screen reader says of a control: its name and what it does.
void describe(QWidget *control, const char16_t *name, const char16_t *description) {
    control->setAccessibleName(QString::fromUtf16(name));
    control->setAccessibleDescription(QString::fromUtf16(description));
}

QPushButton *addButton(QWidget *parent, const char16_t *name, const char16_t *text, int left,
                       const char16_t *description) {
    auto *button = addControl<QPushButton>(parent, name);
    button->setText(QString::fromUtf16(text));
    describe(button, text, description);
    placeTwips(button, left, 0, 975, 315);
    return button;
}

} // namespace

frmCard::frmCard(CardDeck loaded, Dialogs &dialogs, SettingsStore &store)
    : study(std::move(loaded)), dialogs(dialogs), store(store),
      windowSystem(new WindowSystemState(this)) {
    setObjectName(QStringLiteral("frmCard"));
    auto *area = new QWidget(this);
    setCentralWidget(area);
    // The top row's font; the list and the display get their own at start-up.
    setFontKeepingName(area, QFont(gothicFontName, 9));

    Combo1 = addControl<Selector>(area, u"Combo1");
    placeTwips(Combo1, 60, 0, 1995, 300);
    cmdBack =
        addButton(area, u"cmdBack", u"表示＆前", 2160, u"データを表示して前のデータに移動します");
    disp = addButton(area, u"disp", u"表示のみ", 3240, u"同じデータの表示を繰り返します");
    cmdAdvance = addButton(area, u"cmdAdvance", u"表示＆次", 4320,
                           u"データを表示して次のデータに移動します");
    cmdCheck = addButton(area, u"cmdCheck", u"チェック", 5400, u"選択行のチェックを切り替えます");
    Combo2 = addControl<Selector>(area, u"Combo2");
    placeTwips(Combo2, 6480, 0, 1695, 300);
    Label1 = addControl<QLabel>(area, u"Label1");
    Label1->setText(QStringLiteral("前＆次表示データ"));
    placeTwips(Label1, 8280, 60, 1455, 315);
    // The label names the step filter for assistive technology, which reads a selector's
    // own name as its selected entry.
    Label1->setBuddy(Combo2);

    fg = addControl<CardGrid>(area, u"fg");
    placeTwips(fg, 120, 600, 1755, 2235);
    Text1 = addControl<QTextEdit>(area, u"Text1");
    Text1->setReadOnly(true);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    placeTwips(Text1, 2520, 720, 3435, 1935);
    installSelectorAccessibility();
    describe(Combo1, u"リスト表示グループ", u"リストに表示するグループを選びます");
    describe(Combo2, u"前＆次表示データ", u"前または次で表示していくデータを選びます");
    describe(fg, u"カードリスト", u"左の列は質問、右の列は答え、背景色はチェック");
    describe(Text1, u"カード表示", u"選択行のカードの内容");

    connect(Combo1, &Selector::clicked, this, &frmCard::ApplyGroupSelection);
    connect(fg, &CardGrid::cellClicked, this, &frmCard::ShowCard);
    connect(Combo2, &Selector::clicked, this, &frmCard::ApplyStepFilterSelection);
    connect(cmdBack, &QPushButton::clicked, this, &frmCard::ShowAndPrevious);
    connect(disp, &QPushButton::clicked, this, &frmCard::DisplayOnly);
    connect(cmdAdvance, &QPushButton::clicked, this, &frmCard::ShowAndNext);
    connect(cmdCheck, &QPushButton::clicked, this, &frmCard::CycleCheckMark);
    connect(fg, &CardGrid::keyDown, this, &frmCard::HandleListKey);
    for (Selector *selector : {Combo1, Combo2}) {
        connect(selector, &Selector::focusGained, this,
                [this, selector] { selectorGotFocus(selector); });
        connect(selector, &Selector::focusLost, this,
                [this, selector] { selectorLostFocus(selector); });
    }
    createMenus();
    keepMarksOnDisk();
    // The window may be as low as its title bar: the size the view settings file gives is the
    // window's, not the smallest its menu bar and controls would have.
    setMinimumSize(1, 1);
    // A card file dropped from a file manager opens in this window.
    setAcceptDrops(true);
    QApplication::instance()->installEventFilter(new KeyPreview(*this));
}

// The controls outlive this body: their last focus and selection signals must find no window.
frmCard::~frmCard() {
    for (QObject *control :
         std::initializer_list<QObject *>{Combo1, Combo2, fg, disp, cmdBack, cmdAdvance, cmdCheck})
        control->disconnect(this);
}

std::unique_ptr<frmCard> frmCard::Load(Dialogs &dialogs, SettingsStore &store,
                                       const std::optional<QString> &cardFile) {
    // The card file is chosen before the window is built: the open-file dialog comes up at
    // once, and a cancelled start has built nothing. It and its view settings file are read on a
    // second thread while the window is built, which needs them only once RestoreWindow
    // fills the list.
    std::optional<CardDeck> deck = ChooseCardFile(store, dialogs, cardFile);
    if (!deck)
        EndSystem();
    std::optional<CardFileError> error;
    std::optional<ViewFileContents> viewFile;
    std::jthread reading([&deck, &error, &viewFile] {
        error = LoadCardData(*deck);
        if (!error)
            viewFile = readViewSettingsFile(*deck);
    });
    auto window = std::make_unique<frmCard>(CardDeck(), dialogs, store);
    reading.join();
    // A card file that could not be opened is a failure, for a script or a desktop that
    // started the program on it; a cancelled dialog is the user's choice and is not.
    if (TellLoadError(error, deck->dataFileName, dialogs))
        EndSystem(EXIT_FAILURE);
    CardFileClaim claim = ClaimCardFile(deck->dataFileName, dialogs);
    window->takeDeck(std::move(*deck), std::move(claim), viewFile);
    return window;
}
