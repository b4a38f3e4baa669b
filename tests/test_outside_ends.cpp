#include "support/scripted_dialogs.h"
#include "support/test_environment.h"

#include "platform/file_size_signal.h"
#include "platform/settings_store.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

// Ending from outside: logout, shut-down, kill and Ctrl+C send SIGTERM, SIGHUP or SIGINT, and the
// program saves as its close box does before it ends. Sent to a running child by the test.
namespace {

struct EndedChild {
    bool exited = false;
    int exitCode = -1;
    QStringList dialogs;
};

// Starts the main window on a card file in a child, lets `prepare` act on it, runs its event
// loop, sends `signal` once the loop runs, and waits for the child to end. A child that does
// not end within its alarm ends by that signal instead.
EndedChild endByOutsideSignal(ScriptedDialogs &dialogs, int signal,
                              const std::function<void(frmCard &)> &prepare) {
    int transcript[2];
    int ready[2];
    if (::pipe(transcript) != 0 || ::pipe(ready) != 0)
        return {};
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::alarm(20);
        ::close(transcript[0]);
        ::close(ready[0]);
        dialogs.mirrorTo(transcript[1]);
        SettingsStore store;
        const std::unique_ptr<frmCard> loaded = frmCard::Load(dialogs, store);
        frmCard &window = *loaded;
        window.listenForOutsideEnds();
        prepare(window);
        // A forked child must not paint: the drawing threads stayed with the parent.
        window.setUpdatesEnabled(false);
        window.show();
        QTimer::singleShot(
            0, [&ready] { [[maybe_unused]] const ssize_t told = ::write(ready[1], "r", 1); });
        QEventLoop().exec();
        std::_Exit(30); // not reached: the signal ends the loop's process
    }
    ::close(transcript[1]);
    ::close(ready[1]);
    char byte = 0;
    if (::read(ready[0], &byte, 1) == 1)
        ::kill(pid, signal);
    ::close(ready[0]);
    QByteArray output;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(transcript[0], buffer, sizeof buffer)) > 0)
        output.append(buffer, n);
    ::close(transcript[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    EndedChild ended;
    ended.exited = WIFEXITED(status);
    ended.exitCode = ended.exited ? WEXITSTATUS(status) : -1;
    ended.dialogs = QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts);
    return ended;
}

} // namespace

class OutsideEndsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    QString cardPath;
    QString viewPath;

private slots:
    void init() {
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        clearSettingsStore();
        cardPath =
            writeFile(*folder, u"cards.txt"_s,
                      cp932Lines({u"<グループ>,動詞"_s, u"comer,コメール,食べる,たべる"_s,
                                  u"beber,ベベール,飲む,のむ"_s, u"vivir,ビビール,住む,すむ"_s}));
        viewPath = folder->filePath(u"cards.inf"_s);
    }

    void cleanup() { folder.reset(); }

    void aSignalFromOutsideSavesTheMarksAndEnds_data() {
        QTest::addColumn<int>("signal");
        QTest::addRow("SIGTERM") << SIGTERM;
        QTest::addRow("SIGHUP") << SIGHUP;
        QTest::addRow("SIGINT, Ctrl+C in the terminal") << SIGINT;
    }

    void aSignalFromOutsideSavesTheMarksAndEnds() {
        QFETCH(int, signal);
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(cardPath);
        const EndedChild ended = endByOutsideSignal(dialogs, signal, [](frmCard &window) {
            window.session().deck().cards[2].checkState = {Check1, Check2};
        });
        QVERIFY2(ended.exited, "ended by the signal itself, nothing saved");
        QCOMPARE(ended.exitCode, 0);
        QCOMPARE(ended.dialogs.size(), 1);
        QCOMPARE(markLines(viewPath), QStringList({u"<Chk>,2,0,1"_s, u"<Chk>,2,1,2"_s}));
        QCOMPARE(storedValue(u"FileName"_s).toString(), cardPath);
    }

    // A save that fails is told and asked about as at the close box; Yes ends, the old file
    // kept as it was.
    void aSignalWhoseSaveFailsAsksAsTheCloseBoxDoes() {
        writeFile(*folder, u"cards.inf"_s, cp932Lines({u"#"_s, u"<Chk>,0,1,2"_s}));
        const QByteArray before = bytesOf(viewPath);
        ScriptedDialogs dialogs;
        dialogs.expectOpenFile(cardPath);
        dialogs.expectMessage();
        dialogs.expectQuestion(true);
        const EndedChild ended = endByOutsideSignal(dialogs, SIGTERM, [](frmCard &window) {
            window.session().deck().cards[1].checkState = {Check2, Unset};
            ignoreFileSizeSignal(); // as the program's main does
            const rlimit full{64, RLIM_INFINITY};
            ::setrlimit(RLIMIT_FSIZE, &full);
        });
        QVERIFY(ended.exited);
        QCOMPARE(ended.exitCode, 0);
        // Under the limit the settings store fails too: one message tells both, the view
        // file by its path and the reason.
        QVERIFY(ended.dialogs.value(1).startsWith(u"message|保存エラー|"_s));
        const qsizetype path = ended.dialogs.indexOf(viewPath);
        QVERIFY2(path > 1, qPrintable(ended.dialogs.join(u'\n')));
        QCOMPARE(ended.dialogs.value(path - 1), u"表示情報ファイルを保存できませんでした。"_s);
        QCOMPARE(ended.dialogs.value(path + 1), u"ファイルが大きすぎます。"_s);
        QCOMPARE(ended.dialogs.last(),
                 u"question|保存エラー|表示情報を保存できませんでした。保存せずに終了しますか？"_s);
        QCOMPARE(bytesOf(viewPath), before);
    }
};

MIPORA_TEST_MAIN(OutsideEndsTest)
#include "test_outside_ends.moc"
