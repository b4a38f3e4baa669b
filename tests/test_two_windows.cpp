#include "support/unprivileged.h"
#include "support/view_file_fixtures.h"
#include "support/window_controls.h"

#include "platform/card_file_claim.h"
#include "platform/file_names.h"
#include "platform/file_size_signal.h"
#include "startup/startup.h"

#include <QScopeGuard>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Two windows on one card file: the second start is told that another run has it open, and
// each save keeps the marks the other window wrote.
namespace {

const QString inUseTitle = u"カードファイル使用中"_s;

struct Window {
    ScriptedDialogs dialogs;
    SettingsStore store;
    std::unique_ptr<frmCard> window;
};

// Loads a window on the card file; `told` queues the answer to the message of a file in use.
std::unique_ptr<Window> open(const QString &cardFile, bool told) {
    auto opened = std::make_unique<Window>();
    opened->dialogs.expectOpenFile(cardFile);
    if (told)
        opened->dialogs.expectMessage();
    opened->window = frmCard::Load(opened->dialogs, opened->store);
    return opened;
}

// "row column times" presses of the check button, separated by ";", on the first group.
void press(frmCard &window, const QString &presses) {
    for (const QString &press : presses.split(u';', Qt::SkipEmptyParts)) {
        const QStringList n = press.split(u' ');
        control<CardGrid>(window, "fg")->setCurrentCell(n[0].toInt(), n[1].toInt());
        for (int time = 0; time < n[2].toInt(); ++time)
            window.CycleCheckMark();
    }
}

QStringList inUseMessages(const ScriptedDialogs &dialogs) {
    return dialogs.transcript().filter(u"message|"_s + inUseTitle);
}

} // namespace

class TwoWindowsTest : public ViewFileTest {
    Q_OBJECT

private slots:
    void init() { prepare(); }
    void cleanup() { folder.reset(); }

    // --- the second start ---

    void aStartOnACardFileAnotherRunHasOpenIsToldAndGoesOn_data() {
        QTest::addColumn<bool>("byLink");
        QTest::addRow("the same name") << false;
        QTest::addRow("another name through a link") << true;
    }

    void aStartOnACardFileAnotherRunHasOpenIsToldAndGoesOn() {
        QFETCH(bool, byLink);
        const QString link = folder->filePath(u"link.txt"_s);
        QVERIFY(QFile::link(cardPath, link));
        const CardFileClaim other(byLink ? link : cardPath, cardFileClaimFolder());
        QVERIFY(!other.sharedWithAnotherRun());
        const std::unique_ptr<Window> second = open(cardPath, true);
        QVERIFY(second->dialogs.allAnswered());
        QVERIFY(second->dialogs.unexpectedDialogs().isEmpty());
        QCOMPARE(
            inUseMessages(second->dialogs),
            QStringList(u"message|%1|このカードファイルは、ほかのミポラでも開いています。\n%2\n\n"
                        "どちらで付けたチェックも保存されます。同じカードのチェックは、"
                        "後から変えたほうが残ります。"_s.arg(inUseTitle, cardPath)));
        // The window goes on as any other: the user may look and mark.
        QCOMPARE(control<CardGrid>(*second->window, "fg")->rowCount(), 4);
        press(*second->window, u"1 0 1"_s);
        second->window->SaveViewSettings();
        QCOMPARE(markLines(viewPath), QStringList(u"<Chk>,1,0,1"_s));
    }

    void aStartAloneIsNotTold_data() {
        QTest::addColumn<QString>("otherRun");
        QTest::addRow("no other run") << u"none"_s;
        QTest::addRow("the other run has ended") << u"ended"_s;
        QTest::addRow("the other run is on another card file") << u"another"_s;
    }

    void aStartAloneIsNotTold() {
        QFETCH(QString, otherRun);
        const QString another = writeFile(*folder, u"other.txt"_s, cardFileBytes());
        std::optional<CardFileClaim> other;
        if (otherRun == u"ended") {
            const CardFileClaim ended(cardPath, cardFileClaimFolder());
        }
        if (otherRun == u"another")
            other.emplace(another, cardFileClaimFolder());
        const std::unique_ptr<Window> start = open(cardPath, false);
        QVERIFY(start->dialogs.unexpectedDialogs().isEmpty());
        QVERIFY(inUseMessages(start->dialogs).isEmpty());
        // This run's claim is seen by the next one.
        QVERIFY(CardFileClaim(cardPath, cardFileClaimFolder()).sharedWithAnotherRun());
    }

    // A card file whose name is code page 932 bytes, no UTF-8, is claimed by those bytes.
    void aCardFileNamedInCodePage932IsClaimedToo() {
        const QByteArray name = QFile::encodeName(folder->path()) + '/' +
                                QByteArray::fromHex("836583588367") + ".txt"; // "テスト"
        const int file = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(file >= 0);
        ::close(file);
        // The temporary folder cannot remove what the toolkit cannot name.
        const auto removeNamed = qScopeGuard([&name] { ::unlink(name.constData()); });
        const CardFileClaim first(decodeFileName(name), cardFileClaimFolder());
        QVERIFY(!first.sharedWithAnotherRun());
        QVERIFY(CardFileClaim(decodeFileName(name), cardFileClaimFolder()).sharedWithAnotherRun());
    }

    // With no runtime folder of the session there is no claim: nothing is told, and the saves
    // still keep the other run's marks.
    void withoutARuntimeFolderNothingIsClaimedNorTold() {
        const CardFileClaim other(cardPath, cardFileClaimFolder());
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        const QString folder = cardFileClaimFolder();
        qputenv("XDG_RUNTIME_DIR", runtime);
        QCOMPARE(folder, QString());
        ScriptedDialogs dialogs;
        const CardFileClaim claim = ClaimCardFile(cardPath, dialogs, folder);
        QVERIFY(!claim.sharedWithAnotherRun());
        QVERIFY(dialogs.transcript().isEmpty());
    }

    // --- both windows' marks on disk ---

    void eachSaveKeepsTheMarksTheOtherWindowWrote_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("firstPresses");
        QTest::addColumn<QString>("secondPresses");
        QTest::addColumn<QStringList>("after");
        QTest::addRow("each window marks another card, no file before")
            << QStringList() << u"0 0 1"_s << u"2 0 1"_s
            << QStringList{u"<Chk>,0,0,1"_s, u"<Chk>,2,0,1"_s};
        QTest::addRow("the same side: the second save's mark")
            << QStringList() << u"1 0 1"_s << u"1 0 2"_s << QStringList{u"<Chk>,1,0,2"_s};
        QTest::addRow("a mark the first took away stays away")
            << QStringList{u"<Chk>,1,0,2"_s, u"<Chk>,3,1,1"_s} << u"1 0 1"_s << u"0 1 1"_s
            << QStringList{u"<Chk>,0,1,1"_s, u"<Chk>,3,1,1"_s};
        QTest::addRow("both sides of one card, one each")
            << QStringList() << u"2 0 2"_s << u"2 1 1"_s
            << QStringList{u"<Chk>,2,0,2"_s, u"<Chk>,2,1,1"_s};
        QTest::addRow("the second window marks nothing")
            << QStringList{u"<Chk>,3,0,1"_s} << u"0 0 1;3 0 2"_s << u""_s
            << QStringList{u"<Chk>,0,0,1"_s};
    }

    void eachSaveKeepsTheMarksTheOtherWindowWrote() {
        QFETCH(QStringList, before);
        QFETCH(QString, firstPresses);
        QFETCH(QString, secondPresses);
        QFETCH(QStringList, after);
        if (!before.isEmpty())
            writeView(viewFile(before));
        const std::unique_ptr<Window> first = open(cardPath, false);
        const std::unique_ptr<Window> second = open(cardPath, true);
        press(*first->window, firstPresses);
        press(*second->window, secondPresses);
        first->window->SaveViewSettings();
        second->window->SaveViewSettings();
        QCOMPARE(markLines(viewPath), after);
        // The second window shows what it wrote: the first one's marks are in its list.
        QStringList shown;
        for (const QString &line : after) {
            const QStringList n = line.split(u',');
            const int row = n[1].toInt();
            const int column = n[2].toInt();
            QCOMPARE(
                control<CardGrid>(*second->window, "fg")->cellColour(row, column),
                second->window->session().deck().markColours()[static_cast<size_t>(n[3].toInt())]);
            shown << u"%1 %2 %3"_s.arg(n[1], n[2], n[3]);
        }
        QCOMPARE(marksOf(*second->window), shown);
        // And the first window's next save keeps them all.
        first->window->SaveViewSettings();
        QCOMPARE(markLines(viewPath), after);
        QVERIFY(first->dialogs.unexpectedDialogs().isEmpty());
        QVERIFY(second->dialogs.unexpectedDialogs().isEmpty());
    }

    // A file that another hand left without one line this program takes is kept as the
    // backup before the save replaces it, as at start.
    void aFileChangedIntoNoViewFileIsKeptBeforeTheSave() {
        writeView(viewFile({u"<Chk>,0,0,1"_s}));
        const std::unique_ptr<Window> only = open(cardPath, false);
        const QByteArray foreign = "not a view file\r\n";
        writeFile(*folder, u"deck.inf"_s, foreign);
        press(*only->window, u"2 1 1"_s);
        only->window->SaveViewSettings();
        QCOMPARE(bytesOf(backupPath), foreign);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,0,0,1"_s, u"<Chk>,2,1,1"_s}));
    }

    // A write in place (a read-only folder) that the full disk cut short leaves this run's own
    // bytes, not another run's: the next save writes every mark instead of taking the cut
    // file's marks for the other run's.
    void aSaveCutShortIsNoOtherRunsFile() {
        if (::geteuid() == 0 && !unprivilegedUser())
            QSKIP("no unprivileged user to give up root for");
        writeView(viewFile({u"<Chk>,1,0,1"_s, u"<Chk>,2,0,2"_s}) +
                  QStringList(400, u"#  手で書き足した行"_s));
        handOver(folder->path());
        handOver(QFileInfo(settingsStorePath()).absolutePath());
        handOver(QFileInfo(QFileInfo(settingsStorePath()).absolutePath()).absolutePath());
        QCOMPARE(::chmod(QFile::encodeName(folder->path()).constData(), 0555), 0);
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(cardPath);
        dialogs.expectMessage();
        const ChildOutcome outcome = runInChild(dialogs, [&dialogs] {
            ignoreFileSizeSignal(); // as the program's main does
            if (!becomeUnprivileged())
                std::_Exit(20);
            SettingsStore store;
            const std::unique_ptr<frmCard> window = frmCard::Load(dialogs, store);
            limitFileSize(300);
            window->SaveViewSettings();
            liftFileSizeLimit();
            window->SaveViewSettings();
            std::_Exit(0);
        });
        QCOMPARE(::chmod(QFile::encodeName(folder->path()).constData(), 0755), 0);
        QVERIFY(outcome.exited);
        QCOMPARE(outcome.exitCode, 0);
        QCOMPARE(outcome.dialogs.filter(u"message|保存エラー|"_s).size(), 1);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,1,0,1"_s, u"<Chk>,2,0,2"_s}));
    }
};

MIPORA_TEST_MAIN(TwoWindowsTest)
#include "test_two_windows.moc"
