#include "session/list_mode.h"

#include <QTest>

// The answers to an empty list in each list mode, and the scopes that hold a mode.
class ListModeTest : public QObject {
    Q_OBJECT

private slots:
    void emptyListAnswers_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("groupTells");
        QTest::addColumn<bool>("searchTells");
        QTest::addColumn<bool>("asksKey");
        QTest::addColumn<int>("modeWhileAnswering");

        QTest::addRow("quiet") << quietListMode << false << false << false << quietListMode;
        QTest::addRow("normal") << normalListMode << true << true << true
                                << afterEmptyResultListMode;
        QTest::addRow("after an empty result")
            << afterEmptyResultListMode << false << true << false << 3;
        QTest::addRow("after two empty results") << 3 << false << true << false << 4;
    }

    void emptyListAnswers() {
        QFETCH(int, mode);
        QFETCH(bool, groupTells);
        QFETCH(bool, searchTells);
        QFETCH(bool, asksKey);
        QFETCH(int, modeWhileAnswering);
        const auto tells = [](EmptyListAnswer answer) {
            return answer == EmptyListAnswer::tellAndReturnToPrevious;
        };

        QCOMPARE(tells(answerToEmptyGroupList(mode)), groupTells);
        QCOMPARE(tells(answerToEmptySearchList(mode)), searchTells);
        QCOMPARE(asksSearchKey(mode), asksKey);
        QCOMPARE(modeAnsweringEmptyGroupList(mode), modeWhileAnswering);
    }

    void scopesGiveBackTheModeTheyFound_data() {
        QTest::addColumn<int>("before");
        QTest::addRow("quiet") << quietListMode;
        QTest::addRow("normal") << normalListMode;
        QTest::addRow("after an empty result") << afterEmptyResultListMode;
    }

    void scopesGiveBackTheModeTheyFound() {
        QFETCH(int, before);
        int mode = before;
        {
            const QuietRebuild quiet(mode);
            QCOMPARE(mode, quietListMode);
            {
                // A rebuild inside answers an empty result of its own.
                const ListModeScope answering(mode, afterEmptyResultListMode);
                QCOMPARE(mode, afterEmptyResultListMode);
                mode = normalListMode;
            }
            QCOMPARE(mode, quietListMode);
        }
        QCOMPARE(mode, before);
    }
};

QTEST_APPLESS_MAIN(ListModeTest)
#include "test_list_mode.moc"
