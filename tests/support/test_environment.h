#pragma once

#include <QString>
#include <QTemporaryDir>

// Points the settings store at a private folder. Call before the first use of the store,
// that is before the application object is made (see MIPORA_TEST_MAIN).
void isolateSettingsStore();

// The settings store's file of the isolated folder.
QString settingsStorePath();

// Removes every value of the settings store.
void clearSettingsStore();

// The fixture folder tests/data.
QString testDataPath(const QString &name);

// Writes bytes to a file under `folder` and returns its full path.
QString writeFile(const QTemporaryDir &folder, const QString &name, const QByteArray &bytes);

// Code page 932 bytes of a text written in the source as UTF-8, lines joined with CR LF.
QByteArray cp932Lines(const QStringList &lines);

// A Qt Test main that isolates the settings store before the application starts.
#define MIPORA_TEST_MAIN(TestClass)                                                                \
    int main(int argc, char *argv[]) {                                                             \
        isolateSettingsStore();                                                                    \
        QApplication app(argc, argv);                                                              \
        TestClass test;                                                                            \
        return QTest::qExec(&test, argc, argv);                                                    \
    }
