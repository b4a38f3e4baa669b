// Any bytes as the view settings file beside a small card file: the real start-up of the
// main window reads and applies them, and the window is shown. Whatever the file holds, the
// restore must not crash, ask the user anything, or lose a mark: a file that restores gives
// exactly its marks, one that fails is kept byte for byte as the backup, and the next save
// writes a file that reads back whole with the marks in memory.

#include "fuzz_support.h"
#include "support/window_controls.h"

#include "support/scripted_dialogs.h"

#include "platform/fonts.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "settings/view_settings_format.h"
#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>

namespace {

// Two groups of five cards in all: selector entries 0 to 6, records 0 to 4.
const QStringList cardLines{
    QStringLiteral("<グループ>,動詞"),          QStringLiteral("comer,コメール,食べる,たべる,備考"),
    QStringLiteral("beber,ベベール,飲む,のむ"), QStringLiteral("vivir,ビビール,住む,すむ"),
    QStringLiteral("<グループ>,名詞"),          QStringLiteral("la casa,カサ,家,いえ"),
    QStringLiteral("el perro,ペロ,犬,いぬ"),
};

QByteArray readAll(const QString &path) {
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), "read a file back");
    return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "open a file for writing");
    require(file.write(bytes) == bytes.size(), "write a file");
}

using Marks = std::map<std::pair<int, int>, int>;

struct ExpectedRead {
    bool failed = false;
    Marks marks;         // the later line wins; only cards of the deck
    Marks unplacedMarks; // the same for the cards beyond the deck, which a save writes back
};

ExpectedRead expectedRead(const QByteArray &bytes, std::int32_t dataMax, int lastRecord) {
    ExpectedRead expected;
    const QString text = decodeText(bytes);
    bool anyApplied = false;
    for (QStringView line : splitLines(text)) {
        const ViewLine parsed = parseViewLine(line, dataMax);
        if (parsed.kind == ViewLine::Kind::Failed)
            return {.failed = true};
        anyApplied = anyApplied || parsed.kind == ViewLine::Kind::Value;
        if (parsed.kind == ViewLine::Kind::Value && parsed.key == ViewKey::Check) {
            Marks &marks = parsed.card <= lastRecord ? expected.marks : expected.unplacedMarks;
            if (parsed.state == 0)
                marks.erase({parsed.card, parsed.side});
            else
                marks[{parsed.card, parsed.side}] = parsed.state;
        }
    }
    // Text in which no line took effect is a failed read.
    if (!anyApplied && !text.isEmpty())
        return {.failed = true};
    return expected;
}

Marks marksOf(const CardDeck &deck) {
    Marks marks;
    for (int card = 0; card <= deck.lastRecordIndex(); ++card)
        for (int side : {questionSide, answerSide})
            if (const int state = deck.markOf(card, side)) {
                require(state == 1 || state == 2, "a mark is 1 or 2");
                marks[{card, side}] = state;
            }
    return marks;
}

// The file the save wrote: every line reads back, nothing is skipped, the marks are those in
// memory followed by those kept for cards beyond the deck.
void checkWrittenFile(const QByteArray &bytes, const CardDeck &deck, const Marks &unplacedMarks) {
    Marks written;
    const QString text = decodeText(bytes);
    for (QStringView line : splitLines(text)) {
        const ViewLine parsed = parseViewLine(line, deck.dataMax);
        require(parsed.kind == ViewLine::Kind::NoKey || parsed.kind == ViewLine::Kind::Value,
                "a written line reads back");
        if (parsed.kind == ViewLine::Kind::Value && parsed.key == ViewKey::Check)
            written[{parsed.card, parsed.side}] = parsed.state;
    }
    Marks expected = marksOf(deck);
    expected.insert(unplacedMarks.begin(), unplacedMarks.end());
    require(written == expected, "the saved marks are the marks in memory and the kept ones");
}

void checkWindow(const frmCard &window) {
    require(control<Selector>(window, "Combo1")->index() >= 0 &&
                control<Selector>(window, "Combo1")->index() <=
                    window.session().deck().lastGroupIndex(),
            "group selector index");
    require(control<Selector>(window, "Combo2")->index() >= 0 &&
                control<Selector>(window, "Combo2")->index() <= 3,
            "step filter index");
    require(control<CardGrid>(window, "fg")->rowCount() > 0, "the list shows cards");
    require(control<CardGrid>(window, "fg")->currentRow() >= 0 &&
                control<CardGrid>(window, "fg")->currentRow() <
                    control<CardGrid>(window, "fg")->rowCount(),
            "the cursor stands on a row");
    require(control<CardGrid>(window, "fg")->currentColumn() == 0 ||
                control<CardGrid>(window, "fg")->currentColumn() == 1,
            "the cursor stands on a side");
    for (int row : window.session().state().savedRow)
        require(row >= 0, "remembered rows are not negative");
}

struct Workspace {
    Workspace() {
        require(folder.isValid(), "temporary folder");
        cardPath = folder.filePath(QStringLiteral("cards.txt"));
        viewPath = folder.filePath(QStringLiteral("cards.inf"));
        backupPath = viewPath + QStringLiteral(".bak");
        const std::optional<QByteArray> bytes =
            cp932::encode(cardLines.join(QStringLiteral("\r\n")));
        require(bytes.has_value(), "the card file has a code page 932 form");
        writeAll(cardPath, *bytes);
    }
    QTemporaryDir folder{scratchTemplate()};
    QString cardPath;
    QString viewPath;
    QString backupPath;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The settings store goes into a folder of its own, never the user's.
    static QTemporaryDir config{scratchTemplate()};
    qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
    // Never destroyed: at exit the toolkit's own statics go first, and a window system torn
    // down after them crashes in their destructors.
    static QApplication *const app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    installFontSubstitutions();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, size_t size) {
    static Workspace workspace;
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    writeAll(workspace.viewPath, bytes);
    QFile::remove(workspace.backupPath);

    ScriptedDialogs dialogs;
    dialogs.expectOpenFile(workspace.cardPath);
    SettingsStore store;
    const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store);
    // As the program does next: the window on the screen, laid out and painted once.
    window->show();
    QCoreApplication::processEvents();
    require(dialogs.unexpectedDialogs().isEmpty() && dialogs.transcript().size() == 1,
            "the restore asks nothing");
    checkWindow(*window);

    const ExpectedRead expected = expectedRead(bytes, window->session().deck().dataMax,
                                               window->session().deck().lastRecordIndex());
    const Marks marks = marksOf(window->session().deck());

    window->SaveViewSettings();
    const bool keptBackup = QFile::exists(workspace.backupPath);
    if (keptBackup) {
        require(readAll(workspace.backupPath) == bytes, "the backup holds the old file");
        require(marks.empty(), "a failed restore starts with no marks");
    } else {
        require(!expected.failed, "a file that failed to read is kept as the backup");
        require(marks == expected.marks, "a restored file gives exactly its marks");
    }
    // A fallback starts without marks, those beyond the deck among them.
    checkWrittenFile(readAll(workspace.viewPath), window->session().deck(),
                     keptBackup ? Marks() : expected.unplacedMarks);
    require(dialogs.unexpectedDialogs().isEmpty(), "the save asks nothing");
    return 0;
}
