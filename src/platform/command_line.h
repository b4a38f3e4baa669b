#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the command line asks for. It is read before the toolkit's application is made, so
// that --help and --version need no display.
struct CommandLine {
    // The card file to open instead of asking for one, as a full path.
    std::optional<QString> cardFile;
    // Set when the program is not to start: `text` is printed, on the standard error when
    // the code is not 0, and the process ends with this code.
    std::optional<int> exitCode;
    QString text;
};

// Reads the arguments as main receives them, the program's name first. A relative card
// file is taken as relative to the working folder of this moment. `versionText` is what
// --version prints.
CommandLine readCommandLine(const QStringList &arguments, const QString &versionText);

// The arguments of main as text; bytes that are no UTF-8 are kept as decodeFileName keeps
// them, so that a card file's name reaches the system as it was given.
QStringList commandLineArguments(int argc, char *argv[]);

// Prints the text of a command line that does not start the program; returns its exit code.
int printAndExit(const CommandLine &commandLine);
