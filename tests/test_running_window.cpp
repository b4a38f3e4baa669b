#include "support/test_environment.h"

#include "platform/card_file_claim.h"
#include "platform/running_window.h"

#include <QCoreApplication>
#include <QFile>
#include <QTest>

#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

// The listener a window keeps beside its card file claim, and what a later start finds there
// when no window answers: the start goes on.
namespace {

QString socketPathOf(const QString &cardFile) {
    return QFile::decodeName(*cardFileMeetingPath(cardFile, cardFileClaimFolder(), "socket"_L1));
}

// A socket bound at the name, listening unless told not to, that no one ever accepts on.
int boundSocket(const QString &path, bool listening) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): the socket API's own cast
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 ||
        (listening && ::listen(socket, 1) != 0)) {
        ::close(socket);
        return -1;
    }
    return socket;
}

} // namespace

class RunningWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    QString cardFile;

private slots:
    void init() {
        cardFile = writeFile(folder, u"words.txt"_s, "comer,,taberu\r\n");
        QFile::remove(socketPathOf(cardFile));
    }

    // Nothing there, a name left by a run that was killed, or a run that does not answer.
    void aStartThatFindsNoAnsweringWindowGoesOn_data() {
        QTest::addColumn<QString>("left");
        QTest::addRow("no socket") << u"none"_s;
        QTest::addRow("a name left behind") << u"stale"_s;
        QTest::addRow("a run that does not answer") << u"silent"_s;
    }

    void aStartThatFindsNoAnsweringWindowGoesOn() {
        QFETCH(QString, left);
        int socket = -1;
        if (left != u"none") {
            socket = boundSocket(socketPathOf(cardFile), left == u"silent");
            QVERIFY(socket >= 0);
        }
        if (left == u"stale")
            ::close(std::exchange(socket, -1));
        QVERIFY(!askRunningWindowToRaise(cardFile, {}));
        if (socket >= 0)
            ::close(socket);
    }

    // The run that holds the file alone takes the name over from one that was killed, and
    // gives it up when it ends.
    void aListenerTakesOverANameLeftBehind() {
        const int stale = boundSocket(socketPathOf(cardFile), true);
        QVERIFY(stale >= 0);
        ::close(stale);
        {
            const RaiseListener listener(cardFile, cardFileClaimFolder());
            QVERIFY(listener.listening());
        }
        QVERIFY(!QFile::exists(socketPathOf(cardFile)));
    }

    // A later start hands its activation token to the window it asks; what is no token (too
    // long, or bytes a token never holds) reaches the window as none, and the ask is answered.
    void theStartsActivationTokenReachesTheWindow_data() {
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QByteArray>("received");
        QTest::addRow("a token") << QByteArray("sway-4e1f_0A:9") << QByteArray("sway-4e1f_0A:9");
        QTest::addRow("none") << QByteArray() << QByteArray();
        QTest::addRow("the longest") << QByteArray(255, 't') << QByteArray(255, 't');
        QTest::addRow("too long") << QByteArray(256, 't') << QByteArray();
        QTest::addRow("a line break") << QByteArray("abc\ndef") << QByteArray();
        QTest::addRow("a space") << QByteArray("abc def") << QByteArray();
    }

    void theStartsActivationTokenReachesTheWindow() {
        QFETCH(QByteArray, sent);
        QFETCH(QByteArray, received);
        RaiseListener listener(cardFile, cardFileClaimFolder());
        QVERIFY(listener.listening());
        QList<QByteArray> asked;
        connect(&listener, &RaiseListener::raiseAsked, this,
                [&asked](const QByteArray &token) { asked << token; });
        // The ask waits for the answer, which the listener gives from this thread's loop.
        std::atomic<int> answered = -1;
        std::thread start([&] { answered = askRunningWindowToRaise(cardFile, sent) ? 1 : 0; });
        QTRY_VERIFY(answered != -1);
        start.join();
        QCOMPARE(answered.load(), 1);
        QCOMPARE(asked, QList<QByteArray>{received});
    }

    // No runtime folder, or a file that is not there: nothing listens, and nothing is asked.
    void withoutAFolderOrAFileNothingListens() {
        QVERIFY(!RaiseListener(cardFile, QString()).listening());
        QVERIFY(!RaiseListener(folder.filePath(u"gone.txt"_s), cardFileClaimFolder()).listening());
        QVERIFY(!askRunningWindowToRaise(cardFile, {}, QString()));
    }
};

MIPORA_RULES_TEST_MAIN(RunningWindowTest)
#include "test_running_window.moc"
