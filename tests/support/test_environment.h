#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

// Points the settings store, and the runtime folder where runs claim their card files, at
// private folders. Call before the first use of the store,
// that is before the application object is made (see MIPORA_TEST_MAIN).
void isolateSettingsStore();

// The settings store's file of the isolated folder.
QString settingsStorePath();

// Removes every value of the settings store.
void clearSettingsStore();

// A value of the store's file as it is now, read apart from the code under test.
QVariant storedValue(const QString &key);

// The fixture folder tests/data.
QString testDataPath(const QString &name);

// Writes bytes to a file under `folder` and returns its full path.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes);

// The bytes of a file; empty when it cannot be read.
QByteArray bytesOf(const QString &path);

// The lines a reader of the system finds in these bytes, in either encoding.
QStringList linesOf(const QByteArray &bytes);

// The lines of a file as linesOf reads them; empty when there is no file.
QStringList fileLines(const QString &path);

// The lines that start with `key`, in order.
QStringList linesStartingWith(const QStringList &lines, const QString &key);

// The check mark lines ("<Chk>") of a view settings file, in order.
QStringList markLines(const QString &path);

// A small card file's lines for the window's tests: four verbs and a noun in two groups.
QStringList studyDeckLines();

// Code page 932 bytes of a text written in the source as UTF-8, lines joined with CR LF.
QByteArray cp932Lines(const QStringList &lines);

// `count` lines made from a pattern with one %1, numbered from 0.
QStringList numberedLines(const QString &pattern, int count);

// A Qt Test main that isolates the settings store before the application starts.
#define MIPORA_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char *argv[]) {                                                             \
        isolateSettingsStore();                                                                    \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }

// The same for the tests of rules, which run without the GUI: only a core application.
#define MIPORA_RULES_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char *argv[]) {                                                             \
        isolateSettingsStore();                                                                    \
        QCoreApplication app(argc, argv);                                                          \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
