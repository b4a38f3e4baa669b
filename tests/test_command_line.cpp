/*
 * Checks how the command line is read and what the program does with it. The first two tests call
 * readCommandLine in this process, from a temporary working folder, and look at the exit code,
 * text and card file it returns. The last two start the real program in an environment without a
 * display and look at its exit status and output. Working folder and environment decide the
 * results, so each test sets up its own and the in-process ones put the old folder back.
 */
#include "platform/command_line.h"
#include "platform/file_names.h"
#include "version.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <array>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Only the first line of the usage text; the tests compare it as a prefix, so the lines after it
// can change freely.
const QString usageStart = QStringLiteral("使い方: mipora [オプション] [カードファイル]\n");
const QString versionLine =
    QStringLiteral("ミポラ バージョン ") + QString::fromLatin1(miporaVersion) + u'\n';

// A complaint is one line naming the problem, an empty line and then the usage text.
QString usageError(const QString &problem) {
    return QStringLiteral("mipora: ") + problem + QStringLiteral("\n\n") + usageStart;
}

// The program's own process without any display: the toolkit cannot start in it.
QProcessEnvironment withoutDisplay(const QString &configFolder) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // Replaces an inherited value such as offscreen, with which the toolkit would start even
    // without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Points the settings at a folder of the test's own, away from the user's, so a test can also
    // look at what was written there.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configFolder);
    return environment;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void theCommandLineIsRead_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<std::optional<int>>("exitCode");
        QTest::addColumn<QString>("textStart");
        QTest::addColumn<QString>("cardFile"); // relative to the working folder; empty: none

        // An empty exit code means that the program is to go on and open its window; a set one
        // means print and end.
        const std::optional<int> starts;
        QTest::addRow("nothing: the dialog asks")
            << QStringList() << starts << QString() << QString();
        QTest::addRow("a card file")
            << QStringList{u"単語.txt"_s} << starts << QString() << u"単語.txt"_s;
        // The working folder is empty, so neither cards nor set exists: the ".." has to be
        // resolved from the text of the path alone.
        QTest::addRow("a card file in a folder") << QStringList{u"cards/../set/verbs.txt"_s}
                                                 << starts << QString() << u"set/verbs.txt"_s;
        // Everything after "--" is a file name, even with a leading dash.
        QTest::addRow("a name that looks like an option")
            << QStringList{u"--"_s, u"-x.txt"_s} << starts << QString() << u"-x.txt"_s;
        // The value offscreen stands as an argument of its own and must not be taken for a card
        // file, which would make two of them with verbs.txt.
        QTest::addRow("the toolkit's options stay the toolkit's")
            << QStringList{u"-platform"_s, u"offscreen"_s, u"-style=fusion"_s, u"--reverse"_s,
                           u"verbs.txt"_s}
            << starts << QString() << u"verbs.txt"_s;
        QTest::addRow("--help") << QStringList{u"--help"_s} << std::optional(0) << usageStart
                                << QString();
        QTest::addRow("-h beside a card file")
            << QStringList{u"verbs.txt"_s, u"-h"_s} << std::optional(0) << usageStart << QString();
        QTest::addRow("--version")
            << QStringList{u"--version"_s} << std::optional(0) << versionLine << QString();
        QTest::addRow("-v") << QStringList{u"-v"_s} << std::optional(0) << versionLine << QString();
        QTest::addRow("unknown long option")
            << QStringList{u"--open"_s, u"verbs.txt"_s} << std::optional(2)
            << usageError(u"不明なオプションです: --open"_s) << QString();
        // All unknown options are reported together in one message, in the order given.
        QTest::addRow("unknown options with a value")
            << QStringList{u"-x"_s, u"--size=3"_s} << std::optional(2)
            << usageError(u"不明なオプションです: -x --size=3"_s) << QString();
        QTest::addRow("a toolkit option without its value")
            << QStringList{u"-platform"_s} << std::optional(2)
            << usageError(u"オプションの指定が正しくありません。"_s) << QString();
        QTest::addRow("two card files")
            << QStringList{u"a.txt"_s, u"b.txt"_s} << std::optional(2)
            << usageError(u"カードファイルは一つだけ指定できます。"_s) << QString();
    }

    void theCommandLineIsRead() {
        QFETCH(QStringList, arguments);
        QFETCH(std::optional<int>, exitCode);
        QFETCH(QString, textStart);
        QFETCH(QString, cardFile);
        QTemporaryDir working;
        const QString previous = QDir::currentPath();
        // Relative card files are resolved against the current folder, which belongs to the whole
        // process.
        QVERIFY(QDir::setCurrent(working.path()));

        const CommandLine read = readCommandLine(QStringList{u"mipora"_s} + arguments,
                                                 QString::fromLatin1(miporaVersion));

        // Put back before the checks, because a failing check returns from the function at once
        // and would leave later tests in a deleted folder.
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(read.exitCode, exitCode);
        QVERIFY2(read.text.startsWith(textStart), qPrintable(read.text));
        // Every text starts with an empty prefix, so the check above proves nothing when no text
        // is expected; this one requires that there is none.
        QCOMPARE(read.text.isEmpty(), textStart.isEmpty());
        const std::optional<QString> expectedFile =
            cardFile.isEmpty() ? std::nullopt
                               : std::optional(QDir(working.path()).filePath(cardFile));
        QCOMPARE(read.cardFile, expectedFile);
    }

    // A name in code page 932 bytes, as a Windows archive unpacked without its code page
    // leaves it, is no UTF-8: the card file's full path keeps the bytes as they were given,
    // in a working folder of such a name too.
    void aNameThatIsNoUtf8KeepsItsBytes_data() {
        QTest::addColumn<QByteArray>("folder"); // the working folder, under a temporary one
        QTest::addColumn<QByteArray>("argument");
        QTest::addColumn<QByteArray>("cardFile");                    // under the temporary folder
        const QByteArray test = QByteArray::fromHex("836583588367"); // "テスト"
        QTest::addRow("relative") << QByteArray("work") << test + ".txt"
                                  << "work/" + test + ".txt";
        QTest::addRow("relative, in a folder of such a name")
            << test << QByteArray("cards/") + test + ".txt" << test + "/cards/" + test + ".txt";
        QTest::addRow("relative, UTF-8 in a folder of such a name")
            << test << QStringLiteral("単語.txt").toUtf8() << test + "/" + u"単語.txt"_s.toUtf8();
    }
    void aNameThatIsNoUtf8KeepsItsBytes() {
        QFETCH(QByteArray, folder);
        QFETCH(QByteArray, argument);
        QFETCH(QByteArray, cardFile);
        QTemporaryDir temporary;
        const QByteArray root = QFile::encodeName(temporary.path());
        const QByteArray working = root + '/' + folder;
        // The folder is made and entered with system calls on raw bytes, since a name that is no
        // UTF-8 may not survive the way through a QString.
        QCOMPARE(::mkdir(working.constData(), 0700), 0);
        // The temporary folder cannot remove what the toolkit cannot name.
        const auto removeWorking = qScopeGuard([&working] { ::rmdir(working.constData()); });
        const QByteArray previous = QFile::encodeName(QDir::currentPath());
        QCOMPARE(::chdir(working.constData()), 0);

        QByteArray program("mipora");
        // argv takes writable pointers, which the byte arrays' own buffers provide. There is no
        // closing null entry, so the count of 2 has to match the array.
        std::array<char *, 2> argv{program.data(), argument.data()};
        const CommandLine read = readCommandLine(commandLineArguments(2, argv.data()),
                                                 QString::fromLatin1(miporaVersion));

        QCOMPARE(::chdir(previous.constData()), 0);
        QVERIFY(read.cardFile);
        // Compared as bytes, so that a replacement character standing in for a bad byte cannot
        // pass as equal.
        QCOMPARE(encodeFileName(*read.cardFile), root + '/' + cardFile);
    }

    // The real program, with no display to start on: what prints must not need one.
    void theProgramPrintsAndEndsWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("errors");
        QTest::addRow("--help") << QStringList{u"--help"_s} << 0 << usageStart << QString();
        QTest::addRow("--version") << QStringList{u"--version"_s} << 0 << versionLine << QString();
        QTest::addRow("unknown option") << QStringList{u"--bogus"_s} << 2 << QString()
                                        << usageError(u"不明なオプションです: --bogus"_s);
    }

    void theProgramPrintsAndEndsWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, errors);
        QTemporaryDir config;
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(config.path()));
        program.setWorkingDirectory(config.path());

        // The program's path comes from the environment. If the variable is not set the start
        // fails, and waitForFinished below returns false.
        program.start(qEnvironmentVariable("MIPORA_PROGRAM"), arguments);

        QVERIFY(program.waitForFinished(60000));
        // Checked before the exit code, which has a meaning only after a normal exit.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString printed = QString::fromUtf8(program.readAllStandardOutput());
        const QString complained = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(printed.startsWith(output), qPrintable(printed));
        // As an empty prefix matches anything, this makes sure that help leaves the error stream
        // alone and a complaint leaves standard output alone, together with the same check below.
        QCOMPARE(printed.isEmpty(), output.isEmpty());
        QVERIFY2(complained.startsWith(errors), qPrintable(complained));
        QCOMPARE(complained.isEmpty(), errors.isEmpty());
        // The folder is both the settings folder and the working folder, so just printing must not
        // leave a settings file in either place.
        QVERIFY(QDir(config.path()).isEmpty());
    }

    // The same process without an option does try to start, and fails: there is no display.
    void withoutAnOptionTheProgramNeedsADisplay() {
        QTemporaryDir config;
        QProcess program;
        program.setProcessEnvironment(withoutDisplay(config.path()));
        program.setWorkingDirectory(config.path());

        program.start(qEnvironmentVariable("MIPORA_PROGRAM"), {});

        QVERIFY(program.waitForFinished(60000));
        // The toolkit may abort when it finds no display, which counts as a crash, or the program
        // may end with a code of its own; either will do.
        QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
        QVERIFY(QString::fromUtf8(program.readAllStandardError()).contains(u"display"_s));
    }
};

// Runs with a QCoreApplication only, so this test itself needs no display.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "test_command_line.moc"
