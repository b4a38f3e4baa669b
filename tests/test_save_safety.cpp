#include "support/card_marks.h"
#include "support/child_process.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_session.h"

#include "platform/dialogs.h"
#include "settings/view_settings_file.h"
#include "settings/view_settings_format.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// What a save may write: only a regular file in the card's folder, never the card file, never
// through a link, and never a folder, device or pipe that stands where the view file belongs.
namespace {

enum class Kind { Missing, RegularFile, Link, Folder, Pipe, Device };

Kind kindAt(const QString &path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return Kind::Missing;
    if (S_ISLNK(status.st_mode))
        return Kind::Link;
    if (S_ISDIR(status.st_mode))
        return Kind::Folder;
    if (S_ISFIFO(status.st_mode))
        return Kind::Pipe;
    if (S_ISCHR(status.st_mode))
        return Kind::Device;
    return Kind::RegularFile;
}

bool makeLink(const QString &target, const QString &link) {
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) ==
           0;
}

bool makePipe(const QString &path) {
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

// A device node of our own, a copy of the null device: a save that wrongly followed a link to
// it would replace this node and no device of the system.
bool makeDevice(const QString &path) {
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
}

QStringList entriesOf(const QString &folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

// Runs a write or a backup in a child that a wait on a pipe cannot hold for ever; its exit
// code says whether it was done (0) or failed with a reason (1).
int outcomeInChild(const std::function<SaveResult()> &write) {
    ScriptedDialogs dialogs;
    const ChildOutcome outcome = runInChild(dialogs, [&write] {
        ::alarm(10);
        const SaveResult result = write();
        std::_Exit(result ? 0 : (result.reason().isEmpty() ? 2 : 1));
    });
    return outcome.exited ? outcome.exitCode : -1;
}

const QByteArray newBytes = "#\r\n#  new view\r\n#";
QByteArray fourCards() {
    return cp932Lines(
        {u"<グループ>,動詞"_s, u"a,b,c,d"_s, u"e,f,g,h"_s, u"i,j,k,l"_s, u"m,n,o,p"_s});
}
const QByteArray otherBytes = "a file of the user's, not ours";

} // namespace

class SaveSafetyTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;

    QString path(const QString &name) const { return folder->filePath(name); }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        clearSettingsStore();
    }

    void cleanup() { folder.reset(); }

    // --- what stands at the view path ---

    void onlyARegularFileIsWrittenAtTheViewPath_data() {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<bool>("written");
        QTest::addRow("nothing") << u"nothing"_s << true;
        QTest::addRow("a regular file") << u"file"_s << true;
        QTest::addRow("a link to another file") << u"link to file"_s << true;
        QTest::addRow("a dangling link") << u"dangling link"_s << true;
        QTest::addRow("a link to a pipe") << u"link to pipe"_s << true;
        QTest::addRow("a link to a device") << u"link to device"_s << true;
        QTest::addRow("a folder") << u"folder"_s << false;
        QTest::addRow("a pipe") << u"pipe"_s << false;
        QTest::addRow("a device") << u"device"_s << false;
    }

    void onlyARegularFileIsWrittenAtTheViewPath() {
        QFETCH(QString, standing);
        QFETCH(bool, written);
        const QString view = path(u"cards.inf"_s);
        const QString other = path(u"other.txt"_s);
        const QString elsewhere = path(u"elsewhere.inf"_s);
        const QString pipe = path(u"pipe"_s);
        const QString device = path(u"device"_s);
        writeFile(*folder, u"other.txt"_s, otherBytes);
        if (standing.contains(u"device") && !makeDevice(device))
            QSKIP("device nodes cannot be made here");
        if (standing.contains(u"pipe"))
            QVERIFY(makePipe(pipe));
        if (standing == u"file")
            writeFile(*folder, u"cards.inf"_s, "#\r\n#  old view");
        else if (standing == u"link to file")
            QVERIFY(makeLink(other, view));
        else if (standing == u"dangling link")
            QVERIFY(makeLink(elsewhere, view));
        else if (standing == u"link to pipe")
            QVERIFY(makeLink(pipe, view));
        else if (standing == u"link to device")
            QVERIFY(makeLink(device, view));
        else if (standing == u"folder")
            QVERIFY(QDir().mkdir(view));
        else if (standing == u"pipe")
            QVERIFY(QFile::rename(pipe, view));
        else if (standing == u"device")
            QVERIFY(QFile::rename(device, view));
        const Kind before = kindAt(view);

        QCOMPARE(outcomeInChild([&view] { return writeViewSettingsFile(view, newBytes); }),
                 written ? 0 : 1);
        if (written) {
            QCOMPARE(kindAt(view), Kind::RegularFile);
            QCOMPARE(bytesOf(view), newBytes);
        } else {
            QCOMPARE(kindAt(view), before);
        }
        // What a link named is as it was.
        QCOMPARE(bytesOf(other), otherBytes);
        QCOMPARE(kindAt(elsewhere), Kind::Missing);
        if (standing == u"link to pipe")
            QCOMPARE(kindAt(pipe), Kind::Pipe);
        if (standing == u"link to device")
            QCOMPARE(kindAt(device), Kind::Device);
        // No temporary file is left behind.
        const QStringList made{u"cards.inf"_s, u"device"_s, u"other.txt"_s, u"pipe"_s};
        for (const QString &entry : entriesOf(folder->path()))
            QVERIFY2(made.contains(entry), qPrintable(entry));
    }

    // The backup is read only from a regular file and written as the view file is.
    void theBackupIsCopiedOnlyFromAFileAndNeverWrittenThroughALink_data() {
        QTest::addColumn<QString>("standing");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("kept");
        QTest::addRow("view file, no backup yet") << u"file"_s << 0 << true;
        QTest::addRow("view file, backup a link to another file") << u"backup link"_s << 0 << true;
        QTest::addRow("view file, backup a folder") << u"backup folder"_s << 1 << false;
        QTest::addRow("view path a link to another file") << u"view link"_s << 0 << false;
    }

    void theBackupIsCopiedOnlyFromAFileAndNeverWrittenThroughALink() {
        QFETCH(QString, standing);
        QFETCH(int, outcome);
        QFETCH(bool, kept);
        const QString view = path(u"cards.inf"_s);
        const QString backup = path(u"cards.inf.bak"_s);
        const QString other = path(u"other.txt"_s);
        const QByteArray original = "#\r\n<Chk>,1,0,1";
        writeFile(*folder, u"other.txt"_s, otherBytes);
        if (standing == u"view link")
            QVERIFY(makeLink(other, view));
        else
            writeFile(*folder, u"cards.inf"_s, original);
        if (standing == u"backup link")
            QVERIFY(makeLink(other, backup));
        else if (standing == u"backup folder")
            QVERIFY(QDir().mkdir(backup));

        QCOMPARE(outcomeInChild([&view] { return keepBackup(view); }), outcome);
        QCOMPARE(bytesOf(other), otherBytes);
        if (kept) {
            QCOMPARE(kindAt(backup), Kind::RegularFile);
            QCOMPARE(bytesOf(backup), original);
        } else {
            QVERIFY(kindAt(backup) != Kind::RegularFile);
        }
    }

    // --- the card file itself at the view path ---

    void theCardFileIsNeverReadNorWrittenAsItsViewFile_data() {
        QTest::addColumn<QString>("cardName");
        QTest::addColumn<QString>("link");
        QTest::addRow("card file words.inf") << u"words.inf"_s << QString();
        QTest::addRow("card file cards.tinf") << u"cards.tinf"_s << QString();
        QTest::addRow("view path a hard link to the card file") << u"deck.txt"_s << u"hard"_s;
        QTest::addRow("view path a symbolic link to the card file")
            << u"deck.txt"_s << u"symbolic"_s;
    }

    void theCardFileIsNeverReadNorWrittenAsItsViewFile() {
        QFETCH(QString, cardName);
        QFETCH(QString, link);
        // Read as a view file, the second line would mark the first card.
        const QByteArray cards = cp932Lines(
            {u"<グループ>,動詞"_s, u"<Chk>,0,0,1"_s, u"hablar,アブラール,話す,はなす"_s});
        const QString card = writeFile(*folder, cardName, cards);
        const QString view = viewSettingsPath(card);
        if (link == u"hard")
            QCOMPARE(
                ::link(QFile::encodeName(card).constData(), QFile::encodeName(view).constData()),
                0);
        else if (link == u"symbolic")
            QVERIFY(makeLink(card, view));
        const QStringList entriesBefore = entriesOf(folder->path());

        Session session(card);
        frmCard &w = session.window;
        QCOMPARE(w.session().deck().lastRecordIndex(), 1);
        QCOMPARE(marksOf(w.session().deck()), Marks());
        w.session().deck().cards[1].checkState = {Check1, Check2};
        session.dialogs.expectMessage();
        // The S key tells the failure and the window goes on: nothing is asked.
        w.HandleWindowKey(Qt::Key_S);

        QCOMPARE(bytesOf(card), cards);
        QCOMPARE(entriesOf(folder->path()), entriesBefore);
        QVERIFY(session.dialogs.allAnswered());
        QVERIFY(session.dialogs.unexpectedDialogs().isEmpty());
        const QString told = session.dialogs.transcript().last();
        QVERIFY2(
            told.startsWith(u"message|保存エラー|表示情報ファイルを保存できませんでした。\n"_s +
                            view + u'\n'),
            qPrintable(told));
        QVERIFY(told.contains(u"カードファイルそのもの"_s));
        // The settings store part of the save is done all the same.
        QCOMPARE(storedValue(u"FileName"_s).toString(), card);
    }

    // Two card files that only look alike are no one file.
    void aViewFileBesideItsCardFileIsNotTheCardFile() {
        const QString card = writeFile(*folder, u"deck.txt"_s, "x,y,z,w");
        writeFile(*folder, u"deck.inf"_s, "x,y,z,w");
        QVERIFY(!isCardFileItself(path(u"deck.inf"_s), card));
        QVERIFY(!isCardFileItself(path(u"absent.inf"_s), card));
        QVERIFY(isCardFileItself(path(u"sub/../deck.txt"_s), card));
    }

    // The card file renamed to its view file's name while the program runs is still the card
    // file: the save tells it and writes nothing, whatever then stands at the card's own path.
    void aCardFileRenamedToItsViewFileNameIsNotWritten_data() {
        QTest::addColumn<bool>("newCardFile");
        QTest::addRow("renamed") << false;
        QTest::addRow("renamed, and a new file at the card's path") << true;
    }

    void aCardFileRenamedToItsViewFileNameIsNotWritten() {
        QFETCH(bool, newCardFile);
        const QByteArray cards =
            cp932Lines({u"<グループ>,動詞"_s, u"hablar,アブラール,話す,はなす"_s,
                        u"comer,コメール,食べる,たべる"_s});
        const QString card = writeFile(*folder, u"deck.txt"_s, cards);
        const QString view = viewSettingsPath(card);
        Session session(card);
        frmCard &w = session.window;
        QVERIFY(QFile::rename(card, view));
        if (newCardFile)
            writeFile(*folder, u"deck.txt"_s, cards);
        const QStringList entriesBefore = entriesOf(folder->path());
        w.session().deck().cards[1].checkState = {Check1, Check2};
        session.dialogs.expectMessage();
        w.HandleWindowKey(Qt::Key_S);

        QCOMPARE(bytesOf(view), cards);
        QCOMPARE(entriesOf(folder->path()), entriesBefore);
        QVERIFY(session.dialogs.allAnswered());
        const QString told = session.dialogs.transcript().last();
        QVERIFY2(told.contains(u"カードファイルそのもの"_s), qPrintable(told));
    }

    // --- names at the system's limits, and saves that end midway ---

    // A view file name up to the system's limit of 255 bytes, and a full path up to its limit
    // of 4,095 bytes: every save works, in this run and the next.
    void savesWorkAtTheLimitsOfNamesAndPaths_data() {
        QTest::addColumn<int>("nameBytes");
        QTest::addColumn<int>("pathBytes"); // 0: the name in the test's own folder
        QTest::addRow("name of 249 bytes") << 249 << 0;
        QTest::addRow("name of 255 bytes") << 255 << 0;
        QTest::addRow("full path of 4,089 bytes") << 9 << 4089;
        QTest::addRow("full path of 4,095 bytes") << 9 << 4095;
    }

    void savesWorkAtTheLimitsOfNamesAndPaths() {
        QFETCH(int, nameBytes);
        QFETCH(int, pathBytes);
        QString cardFolder = folder->path();
        // Folders of 200 bytes, then one that leaves room for the name exactly.
        while (pathBytes - cardFolder.size() - 1 - nameBytes > 201) {
            cardFolder += u'/' + QString(200, u'd');
            QVERIFY(QDir().mkdir(cardFolder));
        }
        if (pathBytes > 0) {
            cardFolder += u'/' + QString(pathBytes - cardFolder.size() - 2 - nameBytes, u'e');
            QVERIFY(QDir().mkdir(cardFolder));
        }
        const QString card = cardFolder + u'/' + QString(nameBytes - 4, u'c') + u".txt"_s;
        if (pathBytes > 0)
            QCOMPARE(QFile::encodeName(card).size(), pathBytes);
        QFile file(card);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(fourCards()), fourCards().size());
        file.close();
        const QString view = viewSettingsPath(card);
        {
            Session session(card);
            for (const int record : {0, 1}) {
                session.window.session().deck().setMark(record, questionSide, Check1);
                session.window.HandleWindowKey(Qt::Key_S);
            }
            QCOMPARE(session.dialogs.unexpectedDialogs(), QStringList());
            QCOMPARE(session.dialogs.transcript().size(), 1); // the open-file dialog alone
        }
        Session later(card);
        QCOMPARE(marksOf(later.window.session().deck()), Marks({{{0, 0}, 1}, {{1, 0}, 1}}));
        later.window.session().deck().setMark(2, answerSide, Check2);
        later.window.HandleWindowKey(Qt::Key_S);
        QCOMPARE(later.dialogs.transcript().size(), 1);
        QCOMPARE(markLines(view),
                 QStringList({u"<Chk>,0,0,1"_s, u"<Chk>,1,0,1"_s, u"<Chk>,2,1,2"_s}));
        QCOMPARE(entriesOf(cardFolder),
                 QStringList({QFileInfo(view).fileName(), QFileInfo(card).fileName()}));
    }

    // A view file at the longest name that failed to read: its copy is kept under a name cut
    // short to fit, and the save goes on.
    void aBackupWhoseNameWouldNotFitIsKeptUnderAShorterOne() {
        const QString card = writeFile(*folder, QString(251, u'c') + u".txt"_s, fourCards());
        const QByteArray unread = cp932Lines({u"何でもない行"_s});
        const QString view = writeFile(*folder, QString(251, u'c') + u".inf"_s, unread);
        Session session(card);
        session.window.session().deck().setMark(0, questionSide, Check2);
        session.window.HandleWindowKey(Qt::Key_S);
        QCOMPARE(session.dialogs.transcript().size(), 1); // the open-file dialog alone
        QCOMPARE(bytesOf(path(QString(251, u'c') + u".bak"_s)), unread);
        QCOMPARE(markLines(view), QStringList({u"<Chk>,0,0,2"_s}));
    }

    // A save that a signal ends midway leaves its temporary file behind; the next save in that
    // folder removes it.
    void aTemporaryFileLeftByASaveThatEndedMidwayGoesAtTheNextSave() {
        const QString card = writeFile(*folder, u"cards.txt"_s, fourCards());
        Session session(card);
        frmCard &w = session.window;
        for (int record = 0; record <= w.session().deck().lastRecordIndex(); ++record)
            w.session().deck().setMark(record, answerSide, Check2);
        const QStringList entriesBefore = entriesOf(folder->path());
        const ChildOutcome ended = runInChild(session.dialogs, [&w] {
            // The process ends at the first byte past the limit, in the middle of the write,
            // as kill -9 would end it there: nothing after that runs, and no core is dumped.
            std::signal(SIGXFSZ, [](int) { std::_Exit(9); });
            limitFileSize(400); // room for the settings store, not for the view file
            w.SaveViewSettings();
            std::_Exit(0);
        });
        QCOMPARE(ended.exitCode, 9);
        // The save had begun: its temporary file stands in the folder.
        QCOMPARE(entriesOf(folder->path()).size(), entriesBefore.size() + 1);

        w.SaveViewSettings();
        QCOMPARE(entriesOf(folder->path()), QStringList({u"cards.inf"_s, u"cards.txt"_s}));
        QCOMPARE(
            markLines(viewSettingsPath(card)),
            QStringList({u"<Chk>,0,1,2"_s, u"<Chk>,1,1,2"_s, u"<Chk>,2,1,2"_s, u"<Chk>,3,1,2"_s}));
    }

    // Two programs that save into one folder at the same time: neither takes the other's
    // temporary file for one left behind, and every save of both works.
    void savesInOneFolderAtOnceNeverTakeEachOthersFiles() {
        constexpr int saves = 150;
        const QByteArray bytes = cp932Lines(QStringList(200, u"<Row>,0,0"_s));
        const auto startSaving = [&bytes](const QString &view) {
            std::fflush(nullptr);
            const pid_t pid = ::fork();
            if (pid == 0) {
                int failed = 0;
                for (int save = 0; save < saves; ++save)
                    failed += writeViewSettingsFile(view, bytes) ? 0 : 1;
                std::_Exit(failed > 0 ? 1 : 0);
            }
            return pid;
        };
        const pid_t first = startSaving(path(u"first.inf"_s));
        const pid_t second = startSaving(path(u"second.inf"_s));
        for (const pid_t child : {first, second}) {
            int status = -1;
            QCOMPARE(::waitpid(child, &status, 0), child);
            QVERIFY(WIFEXITED(status));
            QCOMPARE(WEXITSTATUS(status), 0);
        }
        QCOMPARE(entriesOf(folder->path()), QStringList({u"first.inf"_s, u"second.inf"_s}));
        QCOMPARE(bytesOf(path(u"second.inf"_s)), bytes);
    }

    // The real question box: Yes ends, Enter and Esc keep the window. Last: it shows a window,
    // and the tests above fork children that must not inherit painting.
    void theRealQuestionBoxDefaultsToNo_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("clickYes");
        QTest::addColumn<bool>("yes");
        QTest::addRow("Enter") << int(Qt::Key_Return) << false << false;
        QTest::addRow("Esc") << int(Qt::Key_Escape) << false << false;
        QTest::addRow("Yes clicked") << 0 << true << true;
    }

    void theRealQuestionBoxDefaultsToNo() {
        QFETCH(int, key);
        QFETCH(bool, clickYes);
        QFETCH(bool, yes);
        QtDialogs dialogs;
        QString shownText;
        QString shownTitle;
        bool defaultNo = false;
        std::function<void()> answer = [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box) {
                QTimer::singleShot(0, answer);
                return;
            }
            shownText = box->text();
            shownTitle = box->windowTitle();
            defaultNo = box->defaultButton() == box->button(QMessageBox::No) &&
                        box->standardButtons() == (QMessageBox::Yes | QMessageBox::No);
            if (clickYes)
                box->button(QMessageBox::Yes)->click();
            else
                QTest::keyClick(box, static_cast<Qt::Key>(key));
        };
        QTimer::singleShot(0, answer);
        QCOMPARE(dialogs.question(u"保存せずに終了しますか？"_s, u"保存エラー"_s), yes);
        QCOMPARE(shownText, u"保存せずに終了しますか？"_s);
        QCOMPARE(shownTitle, u"保存エラー"_s);
        QVERIFY(defaultNo);
    }
};

MIPORA_TEST_MAIN(SaveSafetyTest)
#include "test_save_safety.moc"
