#include "platform/command_line.h"

#include "platform/file_names.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
// A wrong command line ends the program as command-line tools do.
constexpr int usageErrorCode = 2;

const QString usage =
    QStringLiteral("使い方: mipora [オプション] [カードファイル]\n"
                   "暗記カードのビューア「ミポラ」を起動します。カードファイルを指定すると、\n"
                   "ファイル選択の画面を出さずにそのファイルを開きます。\n"
                   "\n"
                   "オプション:\n"
                   "  -h, --help     この説明を表示して終了します。\n"
                   "  -v, --version  バージョンを表示して終了します。\n");

CommandLine printing(int exitCode, const QString &text) {
    return {.cardFile = std::nullopt, .exitCode = exitCode, .text = text};
}

CommandLine usageError(const QString &problem) {
    return printing(usageErrorCode, QStringLiteral("mipora: ") + problem + u'\n' + u'\n' + usage);
}

// The toolkit's own options, which the application object takes out of the arguments after
// this reading; they must not count as unknown here, nor their values as card files.
void acceptToolkitOptions(QCommandLineParser &parser) {
    for (const char16_t *name :
         {u"platform", u"platformpluginpath", u"platformtheme", u"plugin", u"qmljsdebugger",
          u"qwindowgeometry", u"qwindowicon", u"qwindowtitle", u"session", u"display", u"geometry",
          u"style", u"stylesheet"}) {
        QCommandLineOption option(QString::fromUtf16(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char16_t *name : {u"reverse", u"widgetcount", u"nograb", u"dograb", u"sync"}) {
        QCommandLineOption option(QString::fromUtf16(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// The full path of a card file named on the command line. The working folder is taken as
// the system names it: the toolkit's own would lose the bytes of a name that is no UTF-8.
QString absoluteFilePath(const QString &path) {
    if (QDir::isAbsolutePath(path))
        return QDir::cleanPath(path);
    char *const folder = ::getcwd(nullptr, 0);
    if (!folder)
        return QFileInfo(path).absoluteFilePath();
    const QString full = decodeFileName(folder) + u'/' + path;
    std::free(folder); // NOLINT(cppcoreguidelines-no-malloc): getcwd allocates it so
    return QDir::cleanPath(full);
}

// The arguments that named the unknown options, as they were typed.
QStringList typedUnknownOptions(const QStringList &arguments, const QStringList &names) {
    QStringList typed;
    for (const QString &argument : arguments.mid(1)) {
        if (argument == u"--")
            break;
        QStringView name = argument;
        while (name.startsWith(u'-'))
            name = name.sliced(1);
        name = name.left(name.indexOf(u'='));
        if (argument.startsWith(u'-') && names.contains(name))
            typed << argument;
    }
    return typed;
}
} // namespace

CommandLine readCommandLine(const QStringList &arguments, const QString &versionText) {
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    QCommandLineParser parser;
    // The toolkit's options are words after one dash ("-platform xcb").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions({help, version});
    acceptToolkitOptions(parser);
    if (!parser.parse(arguments)) {
        const QStringList unknown = typedUnknownOptions(arguments, parser.unknownOptionNames());
        // Else a toolkit option lacks its value or has one it takes none of.
        return usageError(unknown.isEmpty()
                              ? QStringLiteral("オプションの指定が正しくありません。")
                              : QStringLiteral("不明なオプションです: ") + unknown.join(u' '));
    }
    if (parser.isSet(help))
        return printing(0, usage);
    if (parser.isSet(version))
        return printing(0, QStringLiteral("ミポラ バージョン %1\n").arg(versionText));
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return usageError(QStringLiteral("カードファイルは一つだけ指定できます。"));
    CommandLine commandLine;
    if (!files.isEmpty())
        commandLine.cardFile = absoluteFilePath(files.first());
    return commandLine;
}

QStringList commandLineArguments(int argc, char *argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << decodeFileName(argv[i]);
    return arguments;
}

int printAndExit(const CommandLine &commandLine) {
    const int code = commandLine.exitCode.value_or(0);
    std::fputs(commandLine.text.toUtf8().constData(), code == 0 ? stdout : stderr);
    return code;
}
