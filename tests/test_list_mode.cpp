/*
 * Pins how each list mode answers an empty list and checks that the scope objects put the mode
 * back. The first test passes each mode to the four rule functions and compares their answers with
 * a table. The second nests a ListModeScope inside a QuietRebuild on one local mode, which both
 * change in place, so the mode seen after each brace is the one its scope restored.
 */
#include "session/list_mode.h"

#include <QTest>

// The answers to an empty list in each list mode, and the scopes that hold a mode.
class ListModeTest : public QObject {
    Q_OBJECT

private slots:
    void emptyListAnswers_data() {
        QTest::addColumn<ListMode>("mode");
        QTest::addColumn<bool>("groupTells");
        QTest::addColumn<bool>("searchTells");
        QTest::addColumn<bool>("asksKey");
        QTest::addColumn<ListMode>("modeWhileAnswering");

        QTest::addRow("quiet") << ListMode::quiet << false << false << false << ListMode::quiet;
        QTest::addRow("normal") << ListMode::normal << true << true << true
                                << ListMode::afterEmptyResult;
        // From here the mode counts on: answering an empty group list moves afterEmptyResult to
        // afterEmptyResults(2), and that to afterEmptyResults(3). The group list no longer tells,
        // while the search list still does.
        QTest::addRow("after an empty result")
            << ListMode::afterEmptyResult << false << true << false << afterEmptyResults(2);
        QTest::addRow("after two empty results")
            << afterEmptyResults(2) << false << true << false << afterEmptyResults(3);
    }

    void emptyListAnswers() {
        QFETCH(ListMode, mode);
        QFETCH(bool, groupTells);
        QFETCH(bool, searchTells);
        QFETCH(bool, asksKey);
        QFETCH(ListMode, modeWhileAnswering);
        const auto tells = [](EmptyListAnswer answer) {
            return answer == EmptyListAnswer::tellAndReturnToPrevious;
        };

        QCOMPARE(tells(answerToEmptyGroupList(mode)), groupTells);
        QCOMPARE(tells(answerToEmptySearchList(mode)), searchTells);
        QCOMPARE(asksSearchKey(mode), asksKey);
        QCOMPARE(modeAnsweringEmptyGroupList(mode), modeWhileAnswering);
    }

    void scopesGiveBackTheModeTheyFound_data() {
        QTest::addColumn<ListMode>("before");
        QTest::addRow("quiet") << ListMode::quiet;
        QTest::addRow("normal") << ListMode::normal;
        QTest::addRow("after an empty result") << ListMode::afterEmptyResult;
    }

    void scopesGiveBackTheModeTheyFound() {
        QFETCH(ListMode, before);
        ListMode mode = before;
        {
            const QuietRebuild quiet(mode);
            QCOMPARE(mode, ListMode::quiet);
            {
                // A rebuild inside answers an empty result of its own.
                const ListModeScope answering(mode, ListMode::afterEmptyResult);
                QCOMPARE(mode, ListMode::afterEmptyResult);
                // Overwrites the mode while the inner scope holds it: that scope must still
                // restore quiet, the mode it found at its start, whatever stands there when it
                // ends.
                mode = ListMode::normal;
            }
            QCOMPARE(mode, ListMode::quiet);
        }
        QCOMPARE(mode, before);
    }
};

QTEST_APPLESS_MAIN(ListModeTest)
#include "test_list_mode.moc"
