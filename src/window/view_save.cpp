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
    if (const SaveResult stored = SaveAppSettings(study.deck(), store); !stored)
        failures << QStringLiteral("設定を保存できませんでした。\n%1").arg(stored.reason());
    if (const SaveResult saved = saveViewFile(); !saved)
        failures << viewFileFailure(study.deck(), saved);
    return failures;
}

SaveResult frmCard::saveViewFile() {
    // Every save writes every mark: one still waiting has nothing left to do.
    marksSave->stop();
    const CardDeck &deck = study.deck();
    const QString path = viewSettingsPath(deck.dataFileName);
    if (isCardFileItself(path, deck.dataFileName, deck.fileIdentity))
        return SaveResult::failed(QStringLiteral(
            "表示情報ファイルがカードファイルそのものです。カードファイルは書き換えません。"));
    takeMarksWrittenElsewhere(path);
    if (study.viewFileNeedsBackup()) {
        if (SaveResult kept = keepBackup(path); !kept)
            return kept;
        study.setViewFileNeedsBackup(false);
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
    tellSaveFailures({viewFileFailure(study.deck(), saved)});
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

WindowSeen frmCard::windowSeen() {
    const QRect outer = outerGeometryTwips();
    WindowSeen seen{.reportedState = windowSystem->reportedState(),
                    .maximisedReported = windowSystem->maximisedReported(),
                    .outer = {outer.height(), outer.width(), outer.y(), outer.x()},
                    .positionKnown = windowSystemTellsPlaces(),
                    .currentColumn = fg->currentColumn()};
    // A save names an entry of each selector: one left without a selection takes the first,
    // which lists its cards (and so is asked after the list's column).
    if (Combo1->index() < 0)
        Combo1->selectIndex(0);
    if (Combo2->index() < 0)
        Combo2->selectIndex(0);
    seen.groupSelectorIndex = Combo1->index();
    seen.stepFilterIndex = Combo2->index();
    return seen;
}

ViewSettings frmCard::gatherViewSettings() {
    ViewSettings settings = study.viewToSave(windowSeen());
    settings.textBackColour = colourValue(Text1->palette().color(QPalette::Base));
    settings.textForeColour = colourValue(Text1->palette().color(QPalette::Text));
    settings.textFont = fontSettings(Text1);
    settings.listFont = fontSettings(fg);
    return settings;
}
