#include "support/card_marks.h"
#include "support/child_process.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/unprivileged.h"
#include "support/window_session.h"

#include "platform/file_size_signal.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Saves that the disk or the folder refuses, on the way out: the failure is told, X and the
// close box ask before ending, and No keeps the window so that the user can fix things and
// end again. Each runs in a child: ending is the end of a real process.
namespace {

const QString question =
    u"question|保存エラー|表示情報を保存できませんでした。保存せずに終了しますか？"_s;
const QString viewFileNotSaved = u"message|保存エラー|表示情報ファイルを保存できませんでした。"_s;

QByteArray cardFile() {
    QStringList lines{u"<グループ>,動詞"_s};
    for (int card = 0; card < 40; ++card)
        lines << u"palabra%1,パラブラ%1,言葉%1,ことば%1"_s.arg(card);
    return cp932Lines(lines);
}

} // namespace

class FailedSavesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString cardPath;
    QString viewPath;

    void restoreModes() {
        QFile::setPermissions(folder->path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (QFileInfo::exists(viewPath))
            QFile::setPermissions(viewPath, QFile::ReadOwner | QFile::WriteOwner);
    }

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        clearSettingsStore();
        cardPath = writeFile(*folder, u"cards.txt"_s, cardFile());
        viewPath = folder->filePath(u"cards.inf"_s);
    }

    void cleanup() {
        restoreModes();
        folder.reset();
    }

    // A card folder the user may not change, and a view file the program may not read.
    void aFolderOrFileThatDeniesTheSaveIsToldOrWrittenInPlace_data() {
        QTest::addColumn<bool>("folderWritable");
        QTest::addColumn<int>("fileMode");  // -1: no view file yet
        QTest::addColumn<int>("sizeLimit"); // 0: none
        QTest::addColumn<bool>("written");
        QTest::addColumn<QString>("reason");  // how the told reason begins, where it is ours
        QTest::addColumn<bool>("secondName"); // the view file also has a hard link
        QTest::addColumn<int>("handLines");   // lines added by hand to the view file
        QTest::addRow("read-only folder, writable view file")
            << false << 0644 << 0 << true << QString() << false << 400;
        QTest::addRow("read-only folder, read-only view file")
            << false << 0444 << 0 << false << QString() << false << 400;
        QTest::addRow("read-only folder, no view file yet")
            << false << -1 << 0 << false << QString() << false << 400;
        // Written in place, the bytes would reach the file's other name too.
        QTest::addRow("read-only folder, writable view file with a second name")
            << false << 0644 << 0 << false << QString() << true << 400;
        QTest::addRow("view file of mode 000, so no backup can be made")
            << true << 0000 << 0 << false << u"バックアップ %1.bak を作れません: "_s << false
            << 400;
        // In place, the old bytes are put back where a write fails: within the old file,
        // and where the new one grew past it.
        QTest::addRow("read-only folder, writable view file, disk full")
            << false << 0644 << 300 << false << u"ファイルが大きすぎます。"_s << false << 400;
        QTest::addRow("read-only folder, short view file, disk full past its end")
            << false << 0644 << 300 << false << u"ファイルが大きすぎます。"_s << false << 0;
    }

    void aFolderOrFileThatDeniesTheSaveIsToldOrWrittenInPlace() {
        QFETCH(bool, folderWritable);
        QFETCH(int, fileMode);
        QFETCH(int, sizeLimit);
        QFETCH(bool, written);
        QFETCH(QString, reason);
        QFETCH(bool, secondName);
        QFETCH(int, handLines);
        if (reason.contains(u"%1"))
            reason = reason.arg(viewPath);
        if (::geteuid() == 0 && !unprivilegedUser())
            QSKIP("no unprivileged user to give up root for");
        if (fileMode >= 0) {
            // Longer than any save of it: a file written in place must not keep its old tail.
            writeFile(*folder, u"cards.inf"_s,
                      cp932Lines(QStringList{u"#"_s, u"<Chk>,1,0,1"_s} +
                                 QStringList(handLines, u"#  手で書き足した行"_s)));
        }
        if (secondName)
            QCOMPARE(::link(QFile::encodeName(viewPath).constData(),
                            QFile::encodeName(folder->filePath(u"kept.inf"_s)).constData()),
                     0);
        // Read before the modes are set: a user who is not root could not read it afterwards.
        const QByteArray before = bytesOf(viewPath);
        if (fileMode >= 0)
            QCOMPARE(::chmod(QFile::encodeName(viewPath).constData(), fileMode), 0);
        handOver(folder->path());
        handOver(QFileInfo(settingsStorePath()).absolutePath());
        handOver(QFileInfo(QFileInfo(settingsStorePath()).absolutePath()).absolutePath());
        if (!folderWritable)
            QCOMPARE(::chmod(QFile::encodeName(folder->path()).constData(), 0555), 0);
        const QStringList entriesBefore =
            QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden);

        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(cardPath);
        if (!written) {
            dialogs.expectMessage();
            dialogs.expectQuestion(true);
        }
        const ChildOutcome outcome = runInChild(dialogs, [&] {
            ignoreFileSizeSignal();
            if (!becomeUnprivileged())
                std::_Exit(20);
            SettingsStore store;
            const std::unique_ptr<frmCard> loaded = frmCard::Load(dialogs, store);
            frmCard &window = *loaded;
            window.session().deck().cards[3].checkState = {Check2, Check1};
            if (sizeLimit > 0)
                limitFileSize(static_cast<rlim_t>(sizeLimit));
            window.HandleWindowKey(Qt::Key_X);
        });
        restoreModes();
        QVERIFY(outcome.exited);
        QVERIFY(!outcome.returned);
        QCOMPARE(outcome.exitCode, 0);
        if (written) {
            QCOMPARE(outcome.dialogs.size(), 1);
            QCOMPARE(markLines(viewPath),
                     QStringList({u"<Chk>,1,0,1"_s, u"<Chk>,3,0,2"_s, u"<Chk>,3,1,1"_s}));
            QCOMPARE(fileLines(viewPath).last(), u"<Chk>,3,1,1"_s);
        } else {
            const qsizetype told = outcome.dialogs.indexOf(viewFileNotSaved);
            QVERIFY2(told > 0, qPrintable(outcome.dialogs.join(u'\n')));
            QCOMPARE(outcome.dialogs.value(told + 1), viewPath);
            QVERIFY2(outcome.dialogs.value(told + 2).startsWith(reason),
                     qPrintable(outcome.dialogs.value(told + 2)));
            QCOMPARE(outcome.dialogs.last(), question);
            QCOMPARE(bytesOf(viewPath), before);
            if (secondName)
                QCOMPARE(bytesOf(folder->filePath(u"kept.inf"_s)), before);
        }
        // No temporary file and no backup were left in the folder.
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    }

    // A card folder on a read-only disk: whichever step of the save meets it first, the reason
    // told is the program's own, and the old file stays as it was.
    void aReadOnlyDiskIsToldInTheProgramsOwnWords_data() {
        QTest::addColumn<QStringList>("viewLines"); // empty: no view file yet
        QTest::addColumn<QString>("reason");
        const QString readOnly = u"読み取り専用のディスクです。"_s;
        QTest::addRow("a view file") << QStringList{u"#"_s, u"<Chk>,1,0,1"_s} << readOnly;
        QTest::addRow("no view file yet") << QStringList() << readOnly;
        // No line takes effect: the file is kept as the backup first.
        QTest::addRow("a view file that failed to read, so its backup is due")
            << QStringList{u"何でもない行"_s} << u"バックアップ %1.bak を作れません: "_s + readOnly;
    }

    void aReadOnlyDiskIsToldInTheProgramsOwnWords() {
        QFETCH(QStringList, viewLines);
        QFETCH(QString, reason);
        if (reason.contains(u"%1"))
            reason = reason.arg(viewPath);
        if (!viewLines.isEmpty())
            writeFile(*folder, u"cards.inf"_s, cp932Lines(viewLines));
        const QByteArray before = bytesOf(viewPath);
        const QStringList entriesBefore =
            QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden);
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(cardPath);
        dialogs.expectMessage();
        const ChildOutcome outcome = runInChild(dialogs, [&] {
            if (!mountReadOnly(folder->path()))
                std::_Exit(30);
            SettingsStore store;
            const std::unique_ptr<frmCard> loaded = frmCard::Load(dialogs, store);
            loaded->session().deck().cards[3].checkState = {Check2, Check1};
            loaded->HandleWindowKey(Qt::Key_S);
        });
        if (outcome.exitCode == 30)
            QSKIP("this system lets no process make a read-only disk of its own");
        QVERIFY(outcome.returned);
        const qsizetype told = outcome.dialogs.indexOf(viewFileNotSaved);
        QVERIFY2(told > 0, qPrintable(outcome.dialogs.join(u'\n')));
        QCOMPARE(outcome.dialogs.value(told + 1), viewPath);
        QCOMPARE(outcome.dialogs.value(told + 2), reason);
        QCOMPARE(bytesOf(viewPath), before);
        QCOMPARE(QDir(folder->path()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    }

    // No keeps the window: once the disk has room again, the next X saves every mark and
    // ends; the close box asks the same.
    void noKeepsTheWindowAndTheNextEndSaves_data() {
        QTest::addColumn<bool>("closeBox");
        QTest::addRow("X key") << false;
        QTest::addRow("close box") << true;
    }

    void noKeepsTheWindowAndTheNextEndSaves() {
        QFETCH(bool, closeBox);
        writeFile(*folder, u"cards.inf"_s, cp932Lines({u"#"_s, u"<Chk>,1,0,1"_s}));
        const QByteArray before = bytesOf(viewPath);
        ScriptedDialogs dialogs;
        const QString view = viewPath;
        const ChildOutcome outcome = runInChild(dialogs, [&] {
            ignoreFileSizeSignal();
            dialogs.expectOpenFile(cardPath);
            dialogs.expectMessage();
            dialogs.expectQuestion(false);
            SettingsStore store;
            const std::unique_ptr<frmCard> loaded = frmCard::Load(dialogs, store);
            frmCard &window = *loaded;
            // A forked child must not paint: the drawing threads stayed with the parent.
            window.setUpdatesEnabled(false);
            window.show();
            window.session().deck().cards[5].checkState = {Unset, Check2};
            const auto end = [&window, closeBox] {
                return closeBox ? window.close() : (window.HandleWindowKey(Qt::Key_X), false);
            };
            limitFileSize(100);
            if (end() || !window.isVisible())
                std::_Exit(21);
            if (bytesOf(view) != before)
                std::_Exit(22);
            liftFileSizeLimit();
            end();
            std::_Exit(23); // not reached: the save worked and the program ended
        });
        QVERIFY(outcome.exited);
        QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.dialogs.join(u'\n')));
        QCOMPARE(outcome.dialogs.last(), question);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,1,0,1"_s, u"<Chk>,5,1,2"_s}));
    }
};

MIPORA_TEST_MAIN(FailedSavesTest)
#include "test_failed_saves.moc"
