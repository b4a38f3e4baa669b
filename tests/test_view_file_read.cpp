/*
 * Writes small view files in code page 932 and checks which keyed lines readViewFile() hands back
 * and whether it reports a failure. The result has three forms: no value for a missing file, lines
 * with failed set, and lines without it.
 */
#include "support/test_environment.h"

#include "settings/view_file_read.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ViewFileReadTest : public QObject {
    Q_OBJECT
private slots:
    // The lines that name a key come in the order of the file, a failure ends them, and a
    // file of text in which no line takes effect fails.
    void givesTheKeyedLinesUpToTheFailure_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("failed");
        // Keys are compared as ints, which the test library can print when the lists differ.
        const int height = static_cast<int>(ViewKey::WindowHeight);
        const int search = static_cast<int>(ViewKey::SearchKey);
        const int row = static_cast<int>(ViewKey::Row);
        QTest::addRow("values in order, other text left out")
            << QStringList{u"<検索キー>,犬"_s, u"a note"_s, u"<ウィンドウの高さ>,5000"_s}
            << QList<int>{search, height} << false;
        // The failing line's own key is still listed, while the search key after it is not.
        QTest::addRow("a failed line ends the read")
            << QStringList{u"<ウィンドウの高さ>,5000"_s, u"<Row>,9999,1"_s, u"<検索キー>,犬"_s}
            << QList<int>{height, row} << true;
        QTest::addRow("a key with too few fields is kept and read on")
            << QStringList{u"<Row>,1"_s, u"<検索キー>,犬"_s} << QList<int>{row, search} << false;
        // The same short line as in the row before, but here no later line takes effect, so the
        // read counts as failed.
        QTest::addRow("only keys with too few fields")
            << QStringList{u"<Row>,1"_s} << QList<int>{row} << true;
        QTest::addRow("text without a key")
            << QStringList{u"not a view file"_s} << QList<int>{} << true;
        QTest::addRow("an empty file") << QStringList{} << QList<int>{} << false;
    }
    void givesTheKeyedLinesUpToTheFailure() {
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, keys);
        QFETCH(bool, failed);
        QTemporaryDir folder;
        const QString path = writeFile(folder, u"cards.inf"_s, cp932Lines(lines));
        const std::optional<ViewFileRead> read = readViewFile(path, 100);
        // The optional must hold a value before the loop dereferences it.
        QVERIFY(read);
        QList<int> readKeys;
        for (const ViewLine &line : read->lines)
            readKeys << static_cast<int>(line.key);
        QCOMPARE(readKeys, keys);
        QCOMPARE(read->failed, failed);
    }

    void aMissingFileGivesNothing() {
        QTemporaryDir folder;
        QVERIFY(!readViewFile(folder.filePath(u"cards.inf"_s), 100));
    }
};

// The class is declared in a .cpp file, so its moc output has to be included below.
MIPORA_RULES_TEST_MAIN(ViewFileReadTest)
#include "test_view_file_read.moc"
