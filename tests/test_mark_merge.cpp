/*
 * Checks the rule that joins two runs' marks, and how marks are read from the view file's lines.
 * Marks and places are written as short texts, turned into maps and sets for the call, and the
 * result is turned back into text, so that a failure shows readable marks. The merge takes three
 * inputs: this run's marks, the places this run set, and the file's marks.
 */
#include "support/test_environment.h"

#include "settings/mark_merge.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Two runs on one card file share its view file: a save that finds the file written by the
// other run keeps the other's marks wherever this run set none.
namespace {

// "card side mark" triples, separated by ";".
MarkMap marks(const QString &text) {
    MarkMap result;
    // Skipping empty parts makes an empty text an empty map; otherwise its one blank part would
    // lack the numbers read below. For example, "2 1 1" gives card 2, side 1, mark 1.
    for (const QString &mark : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList n = mark.split(u' ');
        result[{n[0].toInt(), n[1].toInt()}] = n[2].toInt();
    }
    return result;
}

// "card side" pairs, separated by ";".
std::set<MarkPlace> places(const QString &text) {
    std::set<MarkPlace> result;
    for (const QString &place : text.split(u';', Qt::SkipEmptyParts)) {
        const QStringList n = place.split(u' ');
        result.insert({n[0].toInt(), n[1].toInt()});
    }
    return result;
}

// Writes the marks in the map's order, by card and then side, so the expected texts must be sorted
// that way.
QString text(const MarkMap &map) {
    QStringList out;
    for (const auto &[place, mark] : map)
        out << u"%1 %2 %3"_s.arg(place.first).arg(place.second).arg(mark);
    return out.join(u';');
}

std::vector<ViewLine> lines(const QStringList &texts) {
    std::vector<ViewLine> parsed;
    for (const QString &line : texts)
        parsed.push_back(parseViewLine(line, 1500));
    return parsed;
}

} // namespace

class MarkMergeTest : public QObject {
    Q_OBJECT

private slots:
    void theSidesSetHereAreOursAndTheRestTheFiles_data() {
        QTest::addColumn<QString>("ours");
        QTest::addColumn<QString>("setHere");
        QTest::addColumn<QString>("theirs");
        QTest::addColumn<QString>("merged");
        QTest::addRow("each run marked another card")
            << u"0 0 1"_s << u"0 0"_s << u"2 0 1"_s << u"0 0 1;2 0 1"_s;
        QTest::addRow("the same side: this run's mark")
            << u"1 0 1"_s << u"1 0"_s << u"1 0 2"_s << u"1 0 1"_s;
        // A place set here without a mark of ours means the mark was removed, and that removal
        // beats the file's 2.
        QTest::addRow("a mark taken away here stays away")
            << u""_s << u"1 0"_s << u"1 0 2"_s << u""_s;
        QTest::addRow("the other side of the same card is the file's")
            << u"1 0 1"_s << u"1 0"_s << u"1 1 2"_s << u"1 0 1;1 1 2"_s;
        // The reverse case: our mark was not set in this run, so its absence from the file wins.
        QTest::addRow("a mark not set here follows the file, which took it away")
            << u"3 1 1"_s << u""_s << u""_s << u""_s;
        QTest::addRow("nothing set here: the file's marks")
            << u"0 0 1"_s << u""_s << u"4 1 2;5 0 1"_s << u"4 1 2;5 0 1"_s;
        QTest::addRow("marks beyond this run's cards are the file's")
            << u""_s << u"0 0"_s << u"30000 1 2"_s << u"30000 1 2"_s;
        QTest::addRow("an empty file and nothing set") << u""_s << u""_s << u""_s << u""_s;
        // 0 0, 2 1 and 7 0 were set here and keep our marks; 3 0 was set here but has no mark, so
        // the file's 2 is dropped; 1 1 and 9 1 were not set here and come from the file.
        QTest::addRow("many of each")
            << u"0 0 2;2 1 1;7 0 1"_s << u"0 0;2 1;3 0;7 0"_s << u"0 0 1;1 1 1;3 0 2;9 1 1"_s
            << u"0 0 2;1 1 1;2 1 1;7 0 1;9 1 1"_s;
    }

    void theSidesSetHereAreOursAndTheRestTheFiles() {
        QFETCH(QString, ours);
        QFETCH(QString, setHere);
        QFETCH(QString, theirs);
        QFETCH(QString, merged);
        QCOMPARE(text(mergeMarks(marks(ours), places(setHere), marks(theirs))), merged);
    }

    void theFilesMarksAreWhatItsLinesLeave_data() {
        QTest::addColumn<QStringList>("file");
        QTest::addColumn<QString>("expected");
        QTest::addRow("each mark")
            << QStringList{u"<Chk>,0,0,1"_s, u"<Chk>,3,1,2"_s} << u"0 0 1;3 1 2"_s;
        QTest::addRow("a later line wins")
            << QStringList{u"<Chk>,2,0,1"_s, u"<Chk>,2,0,2"_s} << u"2 0 2"_s;
        // Mark 0 removes the entry instead of storing a zero, and leaves the card's other side
        // alone.
        QTest::addRow("an unset line takes a mark away")
            << QStringList{u"<Chk>,2,0,1"_s, u"<Chk>,2,0,0"_s, u"<Chk>,2,1,1"_s} << u"2 1 1"_s;
        // Of the five lines only the last counts: the others have another key, lack the mark or
        // name card -1.
        QTest::addRow("other keys, short and wrong lines take no part")
            << QStringList{u"<Row>,0,3"_s, u"<Chk>,1,0"_s, u"<Chk>,-1,0,1"_s,
                           u"<リストソート状態>,1"_s, u"<Chk>,4,0,1"_s}
            << u"4 0 1"_s;
    }

    void theFilesMarksAreWhatItsLinesLeave() {
        QFETCH(QStringList, file);
        QFETCH(QString, expected);
        QCOMPARE(text(marksOfLines(lines(file))), expected);
    }
};

MIPORA_RULES_TEST_MAIN(MarkMergeTest)
#include "test_mark_merge.moc"
