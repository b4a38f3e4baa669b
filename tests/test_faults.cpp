/*
 * Exercises saving and loading when something goes wrong: full or failing devices, folders and
 * settings stores that cannot be written, card files that are unreadable or oversized, and view
 * settings files with extreme or repeated lines. A test usually writes its input into a temporary
 * folder, opens a window on it, sets marks on the deck, saves, and reads the view file back to
 * compare its marks with the deck's. Input must be on disk, and the data limit in the settings
 * store, before the window loads, since both are taken up at load. Whatever may end, hang or
 * restrict the process runs in a child, which reports through its exit code and dialog transcript.
 */
#include "support/card_file_messages.h"
#include "support/card_marks.h"
#include "support/child_process.h"
#include "support/limited_device.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_session.h"

#include "deck/card_file_reader.h"
#include "platform/file_size_signal.h"
#include "platform/settings_store.h"
#include "platform/text_file.h"
#include "settings/view_settings_format.h"
#include "window/card_grid.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Call this before a window is loaded or a child started. The sync puts the value into the store
// at once instead of leaving it in this QSettings object's pending changes, so a reader that comes
// next finds it.
void setDataMax(int dataMax) {
    QSettings settings(u"Mipora"_s, u"Mipora"_s);
    settings.setValue(u"Disp/DataMax"_s, QString::number(dataMax));
    settings.sync();
}

// The cast narrows to 16 bits, which is harmless for the states 1 and 2 passed here but would wrap
// anything above 32767.
void setMark(CardDeck &deck, int card, int side, int state) {
    deck.setMark(card, side, static_cast<std::int16_t>(state));
}

// The marks a view settings file holds, and whether every line of it reads.
struct FileMarks {
    // Turns false on the first line that fails or is skipped and stays false; a file that cannot
    // be read at all also counts as unreadable and has no marks.
    bool readable = true;
    Marks marks;
};

// Reads the file with the program's own decoder and line parser but without a window, so a test
// can check what is on disk apart from what a deck restores. dataMax goes to the parser, so pass
// the limit of the deck that wrote the file.
FileMarks marksInFile(const QString &path, std::int32_t dataMax) {
    FileMarks result;
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes)
        return {false, {}};
    // A QStringView owns no characters, so the decoded text stays in a named variable while its
    // lines are parsed.
    const QString text = decodeText(*bytes);
    for (QStringView line : splitLines(text)) {
        const ViewLine parsed = parseViewLine(line, dataMax);
        if (parsed.kind == ViewLine::Kind::Failed || parsed.kind == ViewLine::Kind::Skipped)
            result.readable = false;
        // State 0 is left out, so the result compares equal to a set of marks that lists only
        // marked sides. Two lines for the same card and side leave the later nonzero state.
        if (parsed.kind == ViewLine::Kind::Value && parsed.key == ViewKey::Check && parsed.state)
            result.marks[{parsed.card, parsed.side}] = parsed.state;
    }
    return result;
}

// Hidden entries are included so that a leftover temporary file with a leading dot shows up too,
// and sorting by name makes two listings comparable with ==.
QStringList folderEntries(const QString &path) {
    return QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

// Qt Test calls the private slots by name: init and cleanup surround every test and every data
// row, and a slot ending in _data supplies the rows for the test of the same name. The folder is
// replaced each time, so paths built from it must not be kept from one row to the next.
class FaultsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    // The two paths differ only in their extension: the window finds the view file beside the card
    // file under the same base name, so renaming one here means renaming both.
    QString cardPath() const { return folder->filePath(u"cards.txt"_s); }
    QString viewPath() const { return folder->filePath(u"cards.inf"_s); }

    // Groups of cards, every card line distinct.
    QString writeCards(int cards, int groups = 1) {
        QStringList lines;
        for (int g = 0; g < groups; ++g) {
            lines << u"<グループ>,群%1"_s.arg(g);
            // Integer division spreads the cards over the groups without gaps or overlaps: 5 cards
            // in 2 groups give cards 0 to 1 in the first group and 2 to 4 in the second. Card
            // numbers therefore run on across groups and match the deck's indexes.
            for (int c = g * cards / groups; c < (g + 1) * cards / groups; ++c)
                lines << u"palabra%1,パラブラ%1,言葉%1,ことば%1"_s.arg(c);
        }
        return writeFile(*folder, u"cards.txt"_s, cp932Lines(lines));
    }

    // Must come before the Session that is to restore these lines, because the view file is read
    // while the window loads.
    void writeView(const QStringList &lines) {
        writeFile(*folder, u"cards.inf"_s, cp932Lines(lines));
    }

private slots:
    // The settings store lies outside the temporary folder, so it is cleared here; otherwise a
    // data limit or last file name from one test would leak into the next.
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        clearSettingsStore();
    }

    void cleanup() {
        // A test that stops at a failed check can leave the folder read-only, and then its
        // contents could not be deleted. Write permission has to come back before the reset below
        // removes the folder.
        if (folder)
            QFile::setPermissions(folder->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The test with an unwritable store puts a folder where the store file belongs. If it
        // stops early that folder is still there and would spoil the tests after it.
        const QString store = settingsStorePath();
        if (QFileInfo(store).isDir())
            QDir(store).removeRecursively();
        folder.reset();
    }

    // --- Writing onto a device that fails ---

    void bytesOnAFailingDeviceAreNeverReportedWritten() {
        ViewSettings settings;
        settings.textFont.name = u"ＭＳ ゴシック"_s;
        settings.searchKey = u"la casa"_s;
        settings.savedRow.assign(8, 3);
        // Forty marks make the data long enough for many cut points; sides alternate 0, 1 and
        // states 1, 2 along with them.
        for (int card = 0; card < 40; ++card)
            settings.checkMarks.push_back({card, card % 2, 1 + card % 2});
        const QByteArray whole = viewSettingsBytes(settings);
        QVERIFY(whole.size() > 1000);

        // Tries each possible cut, from a device that takes nothing up to one with a byte to
        // spare. The capacity equal to the size matters most: the device is then full, yet
        // everything was written and success is the right answer.
        for (qint64 capacity = 0; capacity <= whole.size() + 1; ++capacity) {
            LimitedDevice device(capacity, LimitedDevice::WhenFull::Fail);
            const bool written = writeAll(device, whole);
            QCOMPARE(written, capacity >= whole.size());
            // Whatever did fit must be the exact beginning of the data, with nothing lost,
            // repeated or reordered before the failure.
            QCOMPARE(device.written, whole.first(std::min<qint64>(capacity, whole.size())));
        }
    }

    // The file size limit stops a write after so many bytes on any file system and for root
    // too; the save runs in a child so that the limit stays there.
    void aSaveCutOffAfterNBytesKeepsTheOldFileAndTheNextSaveWorks_data() {
        QTest::addColumn<int>("limit");
        // Zero lets not one byte through, and the values around 4096 and 16384 place the cut at
        // and next to those sizes. Every limit has to stay below the size of the saved file, which
        // the test checks before it starts the child.
        for (int limit : {0, 1, 40, 200, 1000, 4095, 4096, 16383, 16384, 16385, 30000, 40000})
            QTest::addRow("%d bytes", limit) << limit;
    }

    void aSaveCutOffAfterNBytesKeepsTheOldFileAndTheNextSaveWorks() {
        QFETCH(int, limit);
        // Set above the 3000 cards used below, and before the session, so that the limit does not
        // get in the way of the marks.
        setDataMax(5000);
        Session session(writeCards(3000, 3));
        frmCard &w = session.window;
        for (int card = 0; card < 3000; ++card)
            setMark(w.session().deck(), card, card % 2, 1);
        w.SaveViewSettings();
        const QByteArray before = bytesOf(viewPath());
        // If the old file were no longer than the limit, a save of about the same size might go
        // through and the test would prove nothing.
        QVERIFY(before.size() > limit);
        // Odd cards already carry state 1 on side 1 and now change to 2. The new contents
        // therefore differ from the old, and a file that was replaced or partly overwritten cannot
        // pass for the untouched one.
        for (int card = 1; card < 3000; card += 2)
            setMark(w.session().deck(), card, 1, 2);
        // Taken before the child starts, so that a temporary file left behind by the cut-off save
        // appears as an extra name.
        const QStringList entriesBefore = folderEntries(folder->path());
        const QString viewFile = viewPath();
        const QString cardFolder = folder->path();

        const ChildOutcome outcome = runInChild(session.dialogs, [&] {
            // By default the signal sent on exceeding the limit ends the process. Ignored, it lets
            // the write return an error instead, which is the path under test.
            ignoreFileSizeSignal(); // as the program's main does
            // Only the soft limit is lowered. The hard limit stays unlimited, since a process
            // without privileges could not raise it again for the second save.
            rlimit cutOff{static_cast<rlim_t>(limit), RLIM_INFINITY};
            // The exit codes tell the parent which step failed: 10 the limit could not be set, 11
            // the old file changed, 12 the folder gained or lost an entry. std::_Exit runs no
            // destructors or exit handlers, so the child's copy of the temporary folder object
            // does not delete the folder the parent still needs.
            if (::setrlimit(RLIMIT_FSIZE, &cutOff) != 0)
                std::_Exit(10);
            w.SaveViewSettings();
            if (bytesOf(viewFile) != before)
                std::_Exit(11);
            if (folderEntries(cardFolder) != entriesBefore)
                std::_Exit(12);
            rlimit none{RLIM_INFINITY, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &none);
            // The same window saves again with the limit lifted: the first failure must not leave
            // it in a state that blocks or skips later saves.
            w.SaveViewSettings();
            std::_Exit(0);
        });
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 0);
        // The child wrote the file, but the parent's deck got the same marks before the child was
        // started, so it serves as the expected value.
        const FileMarks saved = marksInFile(viewPath(), w.session().deck().dataMax);
        QVERIFY(saved.readable);
        QCOMPARE(saved.marks, marksOf(w.session().deck()));
    }

    void aSaveIntoAFolderThatCannotTakeItGoesOnAndALaterSaveWorks_data() {
        QTest::addColumn<QString>("fault");
        QTest::addRow("card folder moved away") << u"moved"_s;
        QTest::addRow("view file is a folder") << u"folder in its place"_s;
        QTest::addRow("card folder read-only") << u"read-only"_s;
    }

    void aSaveIntoAFolderThatCannotTakeItGoesOnAndALaterSaveWorks() {
        QFETCH(QString, fault);
        if (fault == u"read-only" && ::geteuid() == 0)
            QSKIP("mode bits do not stop root from writing; the other rows cover root");
        Session session(writeCards(20));
        // A failed save is told; a read-only folder takes the file in place instead.
        if (fault != u"read-only")
            session.dialogs.expectMessage();
        frmCard &w = session.window;
        // The first save, with one mark, makes a good file to fall back on; the second mark is the
        // change that the failing save has to deal with.
        setMark(w.session().deck(), 3, 0, 2);
        w.SaveViewSettings();
        const QByteArray before = bytesOf(viewPath());
        setMark(w.session().deck(), 4, 1, 1);
        const QString moved = folder->path() + u"-moved"_s;

        if (fault == u"moved") {
            // The window still holds the old path, whose folder no longer exists, so the save has
            // nowhere to write.
            QVERIFY(QDir().rename(folder->path(), moved));
        } else if (fault == u"folder in its place") {
            // The good file is set aside under another name because a folder of the same name
            // takes its place; it is moved back later to show that it was not altered.
            QVERIFY(QFile::rename(viewPath(), viewPath() + u".kept"_s));
            QVERIFY(QDir().mkdir(viewPath()));
        } else {
            // Without write permission no file can be created or renamed in the folder, but the
            // existing view file can still be opened and written.
            QVERIFY(QFile::setPermissions(folder->path(), QFile::ReadOwner | QFile::ExeOwner));
        }
        w.SaveViewSettings();
        if (fault == u"moved") {
            // The save must not create the missing folder anew; the rename back also depends on
            // the name being free.
            QVERIFY(!QFileInfo::exists(folder->path()));
            QVERIFY(QDir().rename(moved, folder->path()));
            QCOMPARE(bytesOf(viewPath()), before);
        } else if (fault == u"folder in its place") {
            QVERIFY(QFileInfo(viewPath()).isDir());
            QVERIFY(QDir(viewPath()).removeRecursively());
            QVERIFY(QFile::rename(viewPath() + u".kept"_s, viewPath()));
            QCOMPARE(bytesOf(viewPath()), before);
        } else {
            // Here the save has to succeed at once, so the file already holds both marks, unlike
            // in the other two cases, where it still equals the earlier bytes.
            QCOMPARE(marksInFile(viewPath(), w.session().deck().dataMax).marks,
                     marksOf(w.session().deck()));
            QVERIFY(QFile::setPermissions(folder->path(),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        }
        QVERIFY(session.dialogs.allAnswered());

        // With the fault removed the same window must write both marks, and without another
        // message: the script expected at most the one for the failed save.
        w.SaveViewSettings();
        QCOMPARE(marksInFile(viewPath(), w.session().deck().dataMax).marks,
                 marksOf(w.session().deck()));
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
    }

    // The marks are worth more than the last file's name: a store that cannot be written
    // does not keep the view file from being written, and its failure is told; once the
    // store can be written again, it is.
    void anUnwritableSettingsStoreDoesNotKeepTheMarksFromTheViewFile() {
        Session session(writeCards(10));
        frmCard &w = session.window;
        setMark(w.session().deck(), 1, 0, 1);
        w.SaveViewSettings();
        setMark(w.session().deck(), 2, 1, 2);

        const QString store = settingsStorePath();
        // A folder in place of the store file cannot be written as a file even by root, whom
        // permission bits would not stop. The removal succeeds only if the store exists, so it
        // also confirms that the store had been written by now.
        QVERIFY(QFile::remove(store));
        QVERIFY(QDir().mkpath(store));
        session.dialogs.expectMessage();
        w.SaveViewSettings();
        QCOMPARE(marksInFile(viewPath(), w.session().deck().dataMax).marks,
                 (Marks{{{1, 0}, 1}, {{2, 1}, 2}}));
        QVERIFY(session.dialogs.allAnswered());
        // The message has to name the store and must not mention the view file, because that one
        // was saved; a text blaming both would mislead the user about the marks.
        const QString told = session.dialogs.transcript().last();
        QVERIFY2(told.startsWith(u"message|保存エラー|設定を保存できませんでした。\n"_s) &&
                     told.contains(store) && !told.contains(u"表示情報ファイル"_s),
                 qPrintable(told));

        QVERIFY(QDir(store).removeRecursively());
        w.SaveViewSettings();
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
        // Read straight from the INI file, so the check covers what reached the disk and not a
        // value still held by the window.
        QCOMPARE(QSettings(store, QSettings::IniFormat).value(u"Disp/FileName"_s).toString(),
                 cardPath());
    }

    // --- Card files the user can produce ---

    void aCardFileThatCannotBeReadEndsWithTheInputErrorMessage_data() {
        QTest::addColumn<QString>("kind");
        QTest::addRow("folder") << u"folder"_s;
        QTest::addRow("device") << u"device"_s;
        QTest::addRow("pipe") << u"pipe"_s;
        // The two counted rows are each one above the largest counts that the test of files at the
        // limits opens successfully, 32,768 cards and 1,496 groups.
        QTest::addRow("32,769 cards") << u"32769 cards"_s;
        QTest::addRow("1,497 groups") << u"1497 groups"_s;
    }

    void aCardFileThatCannotBeReadEndsWithTheInputErrorMessage() {
        QFETCH(QString, kind);
        // Higher than the 32,769 cards written below, so that the refusal does not come from this
        // setting.
        setDataMax(40000);
        QString path = cardPath();
        if (kind == u"folder") {
            QVERIFY(QDir().mkdir(path));
        } else if (kind == u"device") {
            // Reading this device never reaches an end, so a reader that waits for the end of the
            // file would not return.
            path = u"/dev/zero"_s;
        } else if (kind == u"pipe") {
            // Nobody opens the other end for writing, so an ordinary blocking open for reading
            // would wait forever.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == u"32769 cards") {
            writeCards(32769);
        } else {
            // The pattern holds a line break, so each number yields a group line and one card line
            // under it: 1497 groups with one card each.
            writeFile(*folder, u"cards.txt"_s,
                      cp932Lines(numberedLines(u"<グループ>,g%1\r\nc%1"_s, 1497)));
        }
        // A start that is refused must leave the store as it was, so that the unreadable file is
        // not remembered as the last one opened.
        const QByteArray storeBefore = bytesOf(settingsStorePath());
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(path);
        dialogs.expectMessage();
        // The failed start ends the process with code 1, which would take the test program along
        // if it ran here.
        const ChildOutcome outcome = startInChild(dialogs);
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 1);
        QCOMPARE(outcome.dialogs.size(), 2);
        QCOMPARE(outcome.dialogs.last(), dataErrorLine(inputErrorText));
        QCOMPARE(bytesOf(settingsStorePath()), storeBefore);
    }

    // A card file is typed by hand: one larger than any such file is refused before a byte
    // of it is read. Field offsets are 32-bit, and a line of 2^31 characters crashed the
    // start; 2,000,000,000 bytes took 36 s and 7.7 GB. Sparse files cost no disk.
    void aCardFileTooLargeForOneTypedByHandIsRefusedUnread_data() {
        QTest::addColumn<qint64>("size");
        QTest::addRow("a byte beyond the limit") << largestCardFile + 1;
        QTest::addRow("2,000,000,000 bytes") << qint64{2'000'000'000};
        // 2^31 is 2147483648, one more than a signed 32-bit offset can hold. The shift is done in
        // 64 bits because in a 32-bit int it would not fit.
        QTest::addRow("a line of 2^31 characters") << (qint64{1} << 31);
    }
    void aCardFileTooLargeForOneTypedByHandIsRefusedUnread() {
        QFETCH(qint64, size);
        QFile file(cardPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Growing the file by resize gives it its length without passing that many bytes through
        // memory.
        QVERIFY(file.resize(size));
        file.close();
        const QByteArray storeBefore = bytesOf(settingsStorePath());
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(cardPath());
        dialogs.expectMessage();
        const ChildOutcome outcome = startInChild(dialogs);
        QVERIFY2(outcome.exited, "ended by a signal");
        QVERIFY(!outcome.returned);
        // The child's transcript comes in lines: the message's two lines are two entries.
        QCOMPARE(outcome.dialogs.mid(1).join(u'\n'),
                 dataErrorLine(u"ファイルが大きすぎるため読み込めません（256MB まで）。"
                               u"処理を終了します。\n"_s +
                               cardPath()));
        QCOMPARE(bytesOf(settingsStorePath()), storeBefore);
    }

    // Files at the limits and files no editor meant to write: the window opens, shows them,
    // and a mark set on the last card survives a save and the next start.
    void aCardFileAtTheLimitsOrOfNoiseOpensAndKeepsItsMarks_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("cards");
        // The deck counts five group entries beyond the groups of the file, and a file without any
        // group line still has one group, hence 1 + 5. A card count of -1 means the number is not
        // checked.
        QTest::addColumn<int>("groupEntries");
        QTest::addColumn<bool>("show");
        QTest::addRow("32,768 cards") << u"32768 cards"_s << 32768 << 1 + 5 << true;
        QTest::addRow("1,496 groups") << u"1496 groups"_s << 1496 << 1496 + 5 << true;
        // Laying out 50 MB of text for the screen takes the toolkit half a minute: the window
        // is loaded, saved and loaded again, not shown.
        QTest::addRow("one line of 50 MB") << u"50 MB line"_s << 1 << 1 + 5 << false;
        QTest::addRow("binary noise") << u"noise"_s << -1 << 1 + 5 << true;
    }

    void aCardFileAtTheLimitsOrOfNoiseOpensAndKeepsItsMarks() {
        QFETCH(QString, kind);
        QFETCH(int, cards);
        QFETCH(int, groupEntries);
        QFETCH(bool, show);
        setDataMax(40000);
        if (kind == u"32768 cards") {
            writeCards(32768);
        } else if (kind == u"1496 groups") {
            writeFile(*folder, u"cards.txt"_s,
                      cp932Lines(numberedLines(u"<グループ>,g%1\r\nc%1"_s, 1496)));
        } else if (kind == u"50 MB line") {
            writeFile(*folder, u"cards.txt"_s, QByteArray(50 * 1024 * 1024, 'a') + ",b,c,d");
        } else {
            // The fixed seed gives the same noise on every run, so a failure can be repeated.
            QRandomGenerator random(1729);
            QByteArray noise(1024 * 1024, Qt::Uninitialized);
            // fillRange counts 32-bit numbers, not bytes, so the size is divided by 4; 1 MiB is a
            // multiple of 4 and no byte stays uninitialized.
            random.fillRange(reinterpret_cast<quint32 *>(noise.data()), noise.size() / 4);
            writeFile(*folder, u"cards.txt"_s, noise);
        }

        // Declared outside the block because the second session needs it; for noise the last card
        // is known only after loading.
        int lastCard = 0;
        {
            // This session ends with its block, so the second one starts from the files alone and
            // nothing carries over from the first window.
            Session session(cardPath());
            frmCard &w = session.window;
            QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
            if (cards > 0)
                QCOMPARE(w.session().deck().lastRecordIndex() + 1, cards);
            QCOMPARE(w.session().deck().lastGroupIndex() + 1, groupEntries);
            if (show) {
                QVERIFY(showActive(w));
                QCoreApplication::processEvents();
            }
            lastCard = w.session().deck().lastRecordIndex();
            setMark(w.session().deck(), lastCard, 1, 2);
            w.SaveViewSettings();
        }
        Session next(cardPath());
        QCOMPARE(marksOf(next.window.session().deck()), (Marks{{{lastCard, 1}, 2}}));
    }

    // --- View settings files ---

    void theLaterOfTwoLinesOfEveryKeyWins() {
        // Three groups and the five further entries make the eight entries that the row lines
        // below cover.
        writeCards(12, 3);
        // Every key the writer writes, the rows and marks for the same entries and sides.
        const auto lines = [](bool later) {
            const auto pick = [later](const QString &earlier, const QString &last) {
                return later ? last : earlier;
            };
            // Each pair holds two different values. Were they equal for some key, the test could
            // not tell which of its lines had won.
            QStringList lines{
                u"<ウィンドウの高さ>,"_s + pick(u"6000"_s, u"4500"_s),
                u"<ウィンドウの幅>,"_s + pick(u"12000"_s, u"9000"_s),
                u"<ウィンドウの位置（上）>,"_s + pick(u"900"_s, u"300"_s),
                u"<ウィンドウの位置（左）>,"_s + pick(u"1200"_s, u"600"_s),
                u"<テキスト背景色>,"_s + pick(u"255"_s, u"65280"_s),
                u"<テキスト文字色>,"_s + pick(u"16711680"_s, u"8421504"_s),
                u"<テキスト文字フォント太字>,"_s + pick(u"True"_s, u"False"_s),
                u"<テキスト文字フォント斜体>,"_s + pick(u"False"_s, u"True"_s),
                u"<テキスト文字フォント名>,"_s + pick(u"IPAGothic"_s, u"ＭＳ ゴシック"_s),
                u"<テキスト文字フォントサイズ>,"_s + pick(u"20"_s, u"10.5"_s),
                u"<リスト背景色（標準）>,"_s + pick(u"1"_s, u"16777215"_s),
                u"<リスト背景色（チェック１）>,"_s + pick(u"2"_s, u"65535"_s),
                u"<リスト背景色（チェック２）>,"_s + pick(u"3"_s, u"65280"_s),
                u"<リスト文字フォント太字>,"_s + pick(u"False"_s, u"True"_s),
                u"<リスト文字フォント斜体>,"_s + pick(u"True"_s, u"False"_s),
                u"<リスト文字フォント名>,"_s + pick(u"ＭＳ ゴシック"_s, u"IPAPGothic"_s),
                u"<リスト文字フォントサイズ>,"_s + pick(u"9"_s, u"16"_s),
                u"<検索キー>,"_s + pick(u"pal"_s, u"palabra1"_s),
                u"<ウィンドウ状態>,"_s + pick(u"2"_s, u"0"_s),
                u"<リスト選択列>,"_s + pick(u"0"_s, u"1"_s),
                u"<リストソート状態>,"_s + pick(u"2"_s, u"1"_s),
                u"<コンボ１インデックス>,"_s + pick(u"8"_s, u"1"_s),
                u"<コンボ２インデックス>,"_s + pick(u"1"_s, u"3"_s),
            };
            // The earlier and later rows never agree: they are entry % 4 and 3 minus the same
            // number, so entry 0 gets 3 first and 0 later, entry 1 gets 2 and then 1.
            for (int entry = 0; entry < 8; ++entry)
                lines << u"<Row>,%1,%2"_s.arg(entry).arg(later ? entry % 4 : 3 - entry % 4);
            // The states are swapped between the two sets: card 0 goes from 2 to 1 and card 1 from
            // 1 to 2.
            for (int card = 0; card < 12; ++card)
                lines << u"<Chk>,%1,%2,%3"_s.arg(card).arg(card % 2).arg(later ? 1 + card % 2
                                                                               : 2 - card % 2);
            return lines;
        };
        // What the later lines alone restore is what a save writes after them.
        writeView(lines(true));
        QByteArray alone;
        {
            Session session(cardPath());
            session.window.SaveViewSettings();
            alone = bytesOf(viewPath());
        }
        // The earlier lines come first in the file. If one of them had any effect left after the
        // later ones, the saved bytes would differ from those of the later lines alone.
        writeView(lines(false) + lines(true));
        Session session(cardPath());
        session.window.SaveViewSettings();
        QCOMPARE(bytesOf(viewPath()), alone);
        // A backup would mean that the file counted as failed; repeated keys must not make it so.
        QVERIFY(!QFileInfo::exists(viewPath() + u".bak"_s));
    }

    void aHundredThousandMarkLinesRestoreTheLastOfEach() {
        constexpr int cards = 1000;
        writeCards(cards);
        QStringList lines;
        Marks expected;
        for (int k = 0; k < 100000; ++k) {
            // 7 and 1000 share no factor, so every 1000 lines name each card once, in scattered
            // order, and the side changes after each such pass. Card 7, side 0 comes up at k = 1
            // with state 0, at k = 2001 with state 1, and last at k = 98001 with state 0, so it
            // ends unmarked.
            const int card = (k * 7) % cards;
            const int side = (k / cards) % 2;
            const int state = (k / 3) % 3;
            lines << u"<Chk>,%1,%2,%3"_s.arg(card).arg(side).arg(state);
            // A later 0 takes an earlier mark away, so the expected marks must drop the entry
            // instead of storing a zero.
            if (state)
                expected[{card, side}] = state;
            else
                expected.erase({card, side});
        }
        writeView(lines);
        Session session(cardPath());
        QCOMPARE(marksOf(session.window.session().deck()), expected);
        session.window.SaveViewSettings();
        const FileMarks saved = marksInFile(viewPath(), session.window.session().deck().dataMax);
        QVERIFY(saved.readable);
        QCOMPARE(saved.marks, expected);
    }

    // A number that fits 32 bits is read, one beyond fails the read: the marks of a failed
    // file start from none and the file is kept as the backup at the next save.
    void numbersAtAndBeyondThe32BitLimits_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("restored");
        const QString colour = u"<テキスト背景色>,"_s;
        // The fractional rows show that rounding comes before the range check: 2147483647.4 rounds
        // down into range and 2147483647.5 up out of it, while -2147483648.5 rounds to the even
        // -2147483648 and still fits. Only -2147483648.6 falls below.
        QTest::addRow("colour 2147483647") << colour + u"2147483647"_s << true;
        QTest::addRow("colour 2147483648") << colour + u"2147483648"_s << false;
        QTest::addRow("colour -2147483648") << colour + u"-2147483648"_s << true;
        QTest::addRow("colour -2147483649") << colour + u"-2147483649"_s << false;
        QTest::addRow("colour 2147483647.4") << colour + u"2147483647.4"_s << true;
        QTest::addRow("colour 2147483647.5") << colour + u"2147483647.5"_s << false;
        QTest::addRow("colour -2147483648.5") << colour + u"-2147483648.5"_s << true;
        QTest::addRow("colour -2147483648.6") << colour + u"-2147483648.6"_s << false;
        QTest::addRow("list colour 2147483647")
            << u"<リスト背景色（チェック２）>,2147483647"_s << true;
        QTest::addRow("font size 2147483647")
            << u"<テキスト文字フォントサイズ>,2147483647"_s << true;
        QTest::addRow("list font size 2147483648")
            << u"<リスト文字フォントサイズ>,2147483648"_s << false;
        QTest::addRow("sort order 2147483647") << u"<リストソート状態>,2147483647"_s << true;
        QTest::addRow("list column 2147483647") << u"<リスト選択列>,2147483647"_s << true;
        QTest::addRow("window state -2147483648") << u"<ウィンドウ状態>,-2147483648"_s << true;
        // Fitting 32 bits is not enough for this key: the largest number fails the restore
        // although the smallest one passes.
        QTest::addRow("window state 2147483647") << u"<ウィンドウ状態>,2147483647"_s << false;
        QTest::addRow("group index 2147483647") << u"<コンボ１インデックス>,2147483647"_s << true;
        QTest::addRow("group index -2147483649")
            << u"<コンボ１インデックス>,-2147483649"_s << false;
        // Read, but no step filter entry has that index: the restore falls back.
        QTest::addRow("step filter index 2147483647")
            << u"<コンボ２インデックス>,2147483647"_s << false;
        // An extreme row number for an existing entry is accepted, but an entry, card or side that
        // the deck does not have fails the whole file. An extreme mark state passes too, yet the
        // test expects no mark on card 0 from it.
        QTest::addRow("row 2147483647") << u"<Row>,1,2147483647"_s << true;
        QTest::addRow("row -2147483648") << u"<Row>,1,-2147483648"_s << true;
        QTest::addRow("row 2147483648") << u"<Row>,1,2147483648"_s << false;
        QTest::addRow("entry 2147483647") << u"<Row>,2147483647,1"_s << false;
        QTest::addRow("mark state 2147483647") << u"<Chk>,0,0,2147483647"_s << true;
        QTest::addRow("mark state -2147483649") << u"<Chk>,0,0,-2147483649"_s << false;
        QTest::addRow("mark card 2147483647") << u"<Chk>,2147483647,0,1"_s << false;
        QTest::addRow("mark side -2147483648") << u"<Chk>,0,-2147483648,1"_s << false;
    }

    void numbersAtAndBeyondThe32BitLimits() {
        QFETCH(QString, line);
        QFETCH(bool, restored);
        writeCards(5, 2);
        // The valid mark comes after the line under test and acts as the probe: it shows on the
        // deck only if the file as a whole was restored.
        writeView({line, u"<Chk>,2,1,2"_s});
        // Taken before the load and the save, to compare with the backup later.
        const QByteArray original = bytesOf(viewPath());
        Session session(cardPath());
        frmCard &w = session.window;
        const Marks expected = restored ? Marks{{{2, 1}, 2}} : Marks{};
        QCOMPARE(marksOf(w.session().deck()), expected);
        // Showing the window puts the restored sizes, fonts and indexes to use, so an extreme
        // value has to survive layout as well as the save that follows.
        QVERIFY(showActive(w));
        QCoreApplication::processEvents();
        w.SaveViewSettings();
        QCOMPARE(QFileInfo::exists(viewPath() + u".bak"_s), !restored);
        if (!restored)
            QCOMPARE(bytesOf(viewPath() + u".bak"_s), original);
        const FileMarks saved = marksInFile(viewPath(), w.session().deck().dataMax);
        QVERIFY(saved.readable);
        QCOMPARE(saved.marks, marksOf(w.session().deck()));
    }

    // A view file that failed to restore is to be kept before the first save; when it is gone
    // by then, there is nothing to keep and the save must still write the marks.
    void aFailedViewFileRemovedDuringTheRunDoesNotStopTheSaves() {
        writeCards(5);
        // The first line is valid on its own, but the entry 2000 does not exist and fails the
        // file, so the mark on card 1 must not appear in the marks saved at the end.
        writeView({u"<Chk>,1,0,1"_s, u"<Row>,2000,1"_s});
        Session session(cardPath());
        frmCard &w = session.window;
        QVERIFY(QFile::remove(viewPath()));
        setMark(w.session().deck(), 3, 1, 2);
        w.SaveViewSettings();
        // The second save shows that the backup still owed does not come up again as an obstacle
        // once the first save has gone through.
        w.SaveViewSettings();
        QCOMPARE(marksInFile(viewPath(), w.session().deck().dataMax).marks, (Marks{{{3, 1}, 2}}));
    }

    // A pipe in place of the view file: reading it at start-up would wait for a writer, and
    // so would copying it as the backup. Both must give up, never hang.
    void aPipeInPlaceOfTheViewFileNeitherHangsTheStartNorTheSave() {
        writeCards(5);
        QCOMPARE(::mkfifo(QFile::encodeName(viewPath()).constData(), 0600), 0);
        const QString cards = cardPath();
        ScriptedDialogs dialogs;
        // The alarm ends the child by a signal after five seconds, so a hang shows up as a child
        // that did not exit instead of blocking the whole run.
        const ChildOutcome outcome = runInChild(dialogs, [&cards] {
            ::alarm(5);
            // The child scripts its own answer to the file dialog and loads the window itself,
            // because the loading is one of the two steps that might hang.
            ScriptedDialogs own;
            own.expectOpenFile(cards);
            SettingsStore store;
            const std::unique_ptr<frmCard> window = frmCard::Load(own, store);
            window->SaveViewSettings();
            std::_Exit(0);
        });
        QVERIFY2(outcome.exited, "ended by a signal: the save waited on the pipe");
        QCOMPARE(outcome.exitCode, 0);
    }

    // The largest height and width a file can hold: the window takes the largest size the
    // toolkit allows, and the save writes that size back, not a number that wrapped around.
    // In a child: the sanitizer build stops the process at the overflow.
    void theLargestWindowSizeIsReadAndSavedBackWhole() {
        writeCards(5, 2);
        QVERIFY(QFile::copy(testDataPath(u"view_window_size_int_max.inf"_s), viewPath()));
        const QString cards = cardPath();
        ScriptedDialogs dialogs;
        const ChildOutcome outcome = runInChild(dialogs, [&cards] {
            ScriptedDialogs own;
            own.expectOpenFile(cards);
            SettingsStore store;
            const std::unique_ptr<frmCard> window = frmCard::Load(own, store);
            // A forked child must not paint: the drawing threads stayed with the parent.
            window->setUpdatesEnabled(false);
            window->show();
            QCoreApplication::processEvents();
            window->SaveViewSettings();
            // The copied view file marks card 2 on side 1 with state 2. Exit code 0 therefore also
            // says that the file was restored, not given up because of its huge numbers.
            std::_Exit(window->session().deck().cards[2].checkState[1] == 2 ? 0 : 1);
        });
        // Skips the key and the comma after it to reach the number. A missing line and an
        // unreadable number both give 0, so the checks for a value above 0 reject them as well as
        // a number that wrapped to negative.
        const auto savedNumber = [this](const QString &key) {
            const QString text = decodeText(bytesOf(viewPath()));
            for (QStringView line : splitLines(text))
                if (line.startsWith(key))
                    return parseViewNumber(line.sliced(key.size() + 1)).value_or(0);
            return 0;
        };
        const bool savedWhole = outcome.exited && outcome.exitCode == 0 &&
                                savedNumber(u"<ウィンドウの幅>"_s) > 0 &&
                                savedNumber(u"<ウィンドウの高さ>"_s) > 0;
        QVERIFY(savedWhole);
        QVERIFY(!QFileInfo::exists(viewPath() + u".bak"_s));
    }

    // A size typed with a few zeros too many: the window on show keeps a backing store of
    // its whole size (4 GB for 500,000 twips square on X11), so it must not grow beyond the
    // screens. Not shown here: that is the allocation the fault would make.
    void aWindowSizeBeyondTheScreensIsNotTakenWhole() {
        writeCards(5, 2);
        QVERIFY(QFile::copy(testDataPath(u"view_window_size_beyond_screens.inf"_s), viewPath()));
        Session session(cardPath());
        frmCard &w = session.window;
        // The mark proves that the view file was restored; without this check a window that kept
        // its default size would pass the test below.
        QCOMPARE(marksOf(w.session().deck()), (Marks{{{2, 1}, 2}}));
        // Covers all screens of the virtual desktop together, so a window spread over several
        // monitors is still allowed.
        const QSize screens = w.screen()->availableVirtualGeometry().size();
        QVERIFY2(w.frameGeometry().width() <= screens.width() &&
                     w.frameGeometry().height() <= screens.height(),
                 qPrintable(u"%1 x %2 pixels"_s.arg(w.frameGeometry().width())
                                .arg(w.frameGeometry().height())));
    }
};

MIPORA_TEST_MAIN(FaultsTest)
#include "test_faults.moc"
