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

#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
        for (const QString &entry : entriesOf(folder->path()))
            QVERIFY2(!entry.startsWith(u"cards.inf."_s), qPrintable(entry));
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
        QCOMPARE(w.deck.lastRecordIndex(), 1);
        QCOMPARE(marksOf(w.deck), Marks());
        w.deck.cards[1].checkState = {Check1, Check2};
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
