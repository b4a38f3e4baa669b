/*
 * Checks whether SaveAppSettings reports a store that cannot be written, what the store holds
 * after later saves, and how parseDataMax turns stored text into a capacity. makeFault replaces
 * the store's file or folder with an entry of the wrong kind and removeFaults takes it away again.
 * Both init and cleanup remove faults, so a test that stops halfway leaves no obstacle for the
 * next one.
 */
#include "support/test_environment.h"

#include "deck/card_deck.h"
#include "platform/settings_store.h"
#include "startup/app_settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

enum class Fault { FileIsAFolder, FolderIsAFile };

// Faults that stop a write whatever the user's rights, so that they hold when run as root.
void makeFault(Fault fault) {
    const QString file = settingsStorePath();
    const QString folder = QFileInfo(file).path();
    switch (fault) {
    case Fault::FileIsAFolder:
        // The file has to go first, because mkpath cannot create a folder over an existing file.
        QFile::remove(file);
        QDir().mkpath(file);
        break;
    case Fault::FolderIsAFile:
        // The folder goes with all its contents, so that opening for writing can create an empty
        // file under its name.
        QDir(folder).removeRecursively();
        QFile(folder).open(QIODevice::WriteOnly);
        break;
    }
}

void removeFaults() {
    const QString file = settingsStorePath();
    const QString folder = QFileInfo(file).path();
    // Each removal looks at the kind of entry first, so an ordinary store or an absent one is left
    // alone. A removed folder is not created again here.
    if (QFileInfo(file).isDir())
        QDir(file).removeRecursively();
    if (QFileInfo(folder).isFile())
        QFile::remove(folder);
}

void writeStoreFile(const QByteArray &bytes) {
    // QFile creates no missing folders, and the folder may be gone after a fault.
    QDir().mkpath(QFileInfo(settingsStorePath()).path());
    QFile file(settingsStorePath());
    // A short write counts as a failure too, and qFatal ends the run before a test reads half a
    // store.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the settings store file");
}

CardDeck deckOf(const QString &fileName, int dataMax) {
    CardDeck deck;
    deck.dataFileName = fileName;
    deck.dataMax = dataMax;
    return deck;
}

} // namespace

// Lets Fault be a test data column. The macro specialises a Qt template, so it stands outside the
// unnamed namespace.
Q_DECLARE_METATYPE(Fault)

class SettingsStoreTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        removeFaults();
        clearSettingsStore();
    }
    void cleanup() { removeFaults(); }

    void saveFailsWhenTheStoreCannotBeWritten_data() {
        QTest::addColumn<Fault>("fault");
        // Tells whether the fault exists before the SettingsStore is constructed or appears while
        // it is open.
        QTest::addColumn<bool>("faultBeforeOpening");
        QTest::addRow("file is a folder, from the start") << Fault::FileIsAFolder << true;
        QTest::addRow("file is a folder, during the run") << Fault::FileIsAFolder << false;
        QTest::addRow("folder is a file, from the start") << Fault::FolderIsAFile << true;
        QTest::addRow("folder is a file, during the run") << Fault::FolderIsAFile << false;
    }

    void saveFailsWhenTheStoreCannotBeWritten() {
        QFETCH(Fault, fault);
        QFETCH(bool, faultBeforeOpening);
        if (faultBeforeOpening)
            makeFault(fault);
        SettingsStore store;
        if (!faultBeforeOpening)
            makeFault(fault);

        QVERIFY(!SaveAppSettings(deckOf(QStringLiteral("/cards/verbs.txt"), 200), store));
    }

    // One store serves the whole run: a save that failed must not fail every later save.
    void aSaveAfterAFailureSucceedsOnceTheStoreIsWritable() {
        SettingsStore store;
        QVERIFY(SaveAppSettings(deckOf(QStringLiteral("/cards/first.txt"), 100), store));
        makeFault(Fault::FileIsAFolder);
        QVERIFY(!SaveAppSettings(deckOf(QStringLiteral("/cards/second.txt"), 200), store));
        removeFaults();
        QVERIFY(SaveAppSettings(deckOf(QStringLiteral("/cards/third.txt"), 300), store));
        // The three saves carry 100, 200 and 300, so this shows that neither the first nor the
        // failed one is what remains.
        QCOMPARE(storedValue(QStringLiteral("FileName")).toString(),
                 QStringLiteral("/cards/third.txt"));
        QCOMPARE(storedValue(QStringLiteral("DataMax")).toString(), QStringLiteral("300"));
    }

    // The store may have been edited by hand; a line it cannot parse is no failed write.
    void aStrayLineInTheStoreDoesNotFailTheSave() {
        writeStoreFile("[Disp]\nDataMax=200\nFileName=/cards/old.txt\nnot a setting\n");
        SettingsStore store;
        // 200 differs from the fallback 1500, which proves that the lines before the stray one
        // were read.
        QCOMPARE(store.value(QStringLiteral("DataMax"), QStringLiteral("1500")),
                 QStringLiteral("200"));
        QVERIFY(SaveAppSettings(deckOf(QStringLiteral("/cards/new.txt"), 300), store));
        QCOMPARE(storedValue(QStringLiteral("FileName")).toString(),
                 QStringLiteral("/cards/new.txt"));
        QCOMPARE(storedValue(QStringLiteral("DataMax")).toString(), QStringLiteral("300"));
    }

    // The stored capacity was typed by hand as often as written by the program.
    void theStoredCapacityIsReadAsADecimalNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dataMax");
        QTest::addRow("a number") << u"300"_s << 300;
        QTest::addRow("zero") << u"0"_s << 0;
        QTest::addRow("a leading plus") << u"+20"_s << 20;
        QTest::addRow("spaces around it") << u" 40 "_s << 40;
        QTest::addRow("absent") << QString() << int(defaultDataMax);
        QTest::addRow("negative") << u"-1"_s << int(defaultDataMax);
        QTest::addRow("not a number") << u"many"_s << int(defaultDataMax);
        // Detecting the base from the prefix would give 32; the default is expected instead.
        QTest::addRow("hexadecimal") << u"0x20"_s << int(defaultDataMax);
        QTest::addRow("a fraction") << u"2.5"_s << int(defaultDataMax);
        // Larger than 2147483647, so the conversion has to fail and must not wrap to some other
        // number.
        QTest::addRow("beyond an int") << u"99999999999"_s << int(defaultDataMax);
    }
    void theStoredCapacityIsReadAsADecimalNumber() {
        QFETCH(QString, text);
        QFETCH(int, dataMax);
        QCOMPARE(parseDataMax(text), dataMax);
    }
};

MIPORA_RULES_TEST_MAIN(SettingsStoreTest)
#include "test_settings_store.moc"
