#include "window/frm_card.h"

#include "platform/dialogs.h"
#include "platform/fonts.h"
#include "platform/text_file.h"
#include "platform/units.h"
#include "settings/view_settings_file.h"
#include "settings/view_settings_format.h"
#include "startup/startup.h"
#include "window/card_grid.h"
#include "window/saved_window_rule.h"
#include "window/selector.h"
#include "window/window_system_state.h"

#include <QDir>
#include <QGuiApplication>
#include <QTextEdit>
#include <QTimer>

#include <utility>

namespace {
FontSettings fontSettings(const QWidget *widget) {
    const QFont font = widget->font();
    return {fontName(widget), font.pointSizeF(), font.bold(), font.italic()};
}

const QString saveErrorTitle = QStringLiteral("保存エラー");

// A Wayland client can neither place its window nor learn where it stands.
bool windowSystemTellsPlaces() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Long enough for a burst of presses to be one save, short enough that a mark is on disk
// before a user could think of pulling the plug.
constexpr int marksSaveDelay = 1500;

QString viewFileFailure(const CardDeck &deck, const SaveResult &saved) {
    return QStringLiteral("表示情報ファイルを保存できませんでした。\n%1\n%2")
        .arg(QDir::toNativeSeparators(viewSettingsPath(deck.dataFileName)), saved.reason());
}
} // namespace

void frmCard::SaveViewSettings() { tellSaveFailures(saveView()); }

QStringList frmCard::saveView() {
    QStringList failures;
    // The marks are worth more than the last file's name: a store that cannot be written
    // does not keep the view file from being written.
    if (const SaveResult stored = SaveAppSettings(deck, store); !stored)
        failures << QStringLiteral("設定を保存できませんでした。\n%1").arg(stored.reason());
    if (const SaveResult saved = saveViewFile(); !saved)
        failures << viewFileFailure(deck, saved);
    return failures;
}

SaveResult frmCard::saveViewFile() {
    // Every save writes every mark: one still waiting has nothing left to do.
    marksSave->stop();
    const QString path = viewSettingsPath(deck.dataFileName);
    if (isCardFileItself(path, deck.dataFileName, deck.fileIdentity))
        return SaveResult::failed(QStringLiteral(
            "表示情報ファイルがカードファイルそのものです。カードファイルは書き換えません。"));
    takeMarksWrittenElsewhere(path);
    if (viewFileNeedsBackup) {
        if (SaveResult kept = keepBackup(path); !kept)
            return kept;
        viewFileNeedsBackup = false;
    }
    const QByteArray bytes = viewSettingsBytes(gatherViewSettings());
    SaveResult written = writeViewSettingsFile(path, bytes);
    if (written)
        noteViewFileWritten(bytes);
    else
        // A write in place that failed part-way leaves this run's own bytes, cut short: they
        // hold no other run's marks to take at the next save.
        viewFileBytes = readFileBytes(path);
    return written;
}

void frmCard::keepMarksOnDisk() {
    marksSave = new QTimer(this);
    marksSave->setObjectName(QStringLiteral("marksSave"));
    marksSave->setSingleShot(true);
    marksSave->setInterval(marksSaveDelay);
    connect(marksSave, &QTimer::timeout, this, &frmCard::saveChangedMarks);
}

void frmCard::noteMarkSet(int record, int side) {
    marksSetHere.insert({record, side});
    marksSave->start();
}

// Only the view file: the settings store holds nothing a mark changes.
void frmCard::saveChangedMarks() {
    const SaveResult saved = saveViewFile();
    if (saved || std::exchange(marksSaveFailureTold, true))
        return;
    tellSaveFailures({viewFileFailure(deck, saved)});
}

void frmCard::noteViewFileWritten(const QByteArray &bytes) {
    viewFileBytes = bytes;
    marksSetHere.clear();
    marksSaveFailureTold = false;
}

void frmCard::tellSaveFailures(const QStringList &failures) {
    if (!failures.isEmpty())
        dialogs.message(failures.join(QStringLiteral("\n\n")), saveErrorTitle);
}

bool frmCard::endWithoutSaving(const QStringList &failures) {
    tellSaveFailures(failures);
    return dialogs.question(
        QStringLiteral("表示情報を保存できませんでした。保存せずに終了しますか？"), saveErrorTitle);
}

SavedWindow frmCard::windowToSave() const {
    const QRect outer = outerGeometryTwips();
    const TwipsGeometry &normal = state.restoreGeometry;
    return savedWindow({.stateRead = state.windowStateRead,
                        .reportedState = windowSystem->reportedNumber(),
                        .maximisedReported = windowSystem->maximisedReported(),
                        .outer = {outer.height(), outer.width(), outer.y(), outer.x()},
                        .normal = {normal.height, normal.width, normal.top, normal.left},
                        .positionKnown = windowSystemTellsPlaces(),
                        .topRead = state.topRead,
                        .leftRead = state.leftRead});
}

ViewSettings frmCard::gatherViewSettings() {
    ViewSettings settings;
    const SavedWindow window = windowToSave();
    settings.windowHeight = window.geometry.height;
    settings.windowWidth = window.geometry.width;
    settings.windowTop = window.geometry.top;
    settings.windowLeft = window.geometry.left;
    settings.textBackColour = colourValue(Text1->palette().color(QPalette::Base));
    settings.textForeColour = colourValue(Text1->palette().color(QPalette::Text));
    settings.textFont = fontSettings(Text1);
    settings.unsetColour = deck.unsetColour;
    settings.check1Colour = deck.check1Colour;
    settings.check2Colour = deck.check2Colour;
    settings.listFont = fontSettings(fg);
    settings.searchKey = state.searchKey;
    settings.windowState = window.state;
    // An empty list has no current column: the remembered one stands for it.
    settings.listColumn = fg->currentColumn() >= 0 ? fg->currentColumn() : state.savedColumn;
    settings.sortOrder = static_cast<int>(state.sortOrder);

    if (Combo1->index() < 0)
        Combo1->selectIndex(0);
    if (Combo2->index() < 0)
        Combo2->selectIndex(0);
    settings.groupSelectorIndex = Combo1->index();
    settings.stepFilterIndex = Combo2->index();
    settings.savedRow = state.savedRow;
    for (int card = 0; card <= deck.lastRecordIndex(); ++card)
        for (int side : {questionSide, answerSide})
            if (const int mark = deck.markOf(card, side))
                settings.checkMarks.push_back({card, side, mark});
    // In order of card and side, and all beyond the deck's cards: the order stays increasing.
    for (const auto &[place, mark] : unplacedMarks)
        settings.checkMarks.push_back({place.first, place.second, mark});
    return settings;
}
