/*
 * Checks what LoadCardData makes of a card file: the group table with its fixed entries, each
 * card's group index, the names and colours, and unset marks. Most tests write their lines to a
 * temporary file through one helper and load it into a deck of their own. The failure test writes
 * raw bytes itself and compares the message made from the returned error.
 */
#include "support/test_environment.h"

#include "deck/load_card_data.h"

#include <QCoreApplication>
#include <QTest>

namespace {

// These follow the file's own groups in this order, so their indexes shift with the number of
// groups: with three groups 未設定のみ is entry 3 and 検索 entry 7.
const QStringList fixedEntries{QStringLiteral("未設定のみ"), QStringLiteral("チェック１のみ"),
                               QStringLiteral("チェック２のみ"), QStringLiteral("全表示"),
                               QStringLiteral("検索")};

} // namespace

class LoadCardDataTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

    // Writes the same file name each time, so a call replaces the cards of the one before. No
    // value returned means the load succeeded.
    std::optional<CardFileError> load(const QStringList &lines, CardDeck &deck) {
        deck.dataFileName = writeFile(folder, QStringLiteral("cards.txt"), cp932Lines(lines));
        return LoadCardData(deck);
    }

private slots:
    void buildsTheGroupTable_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("groupTable");
        QTest::addColumn<QList<int>>("groupIndexes");
        QTest::addRow("no group line")
            << QStringList{QStringLiteral("comer,,食べる"), QStringLiteral("vivir,,生きる")}
            << QStringList{QStringLiteral("グループ名なし")} + fixedEntries << QList<int>{0, 0};
        // The card above the first group line shares index 0 with the first group's cards, hence
        // 0, 0, 1, 2 for four cards in three groups.
        QTest::addRow("three groups")
            << QStringList{QStringLiteral("ser,,である"),   QStringLiteral("<グループ>,動詞"),
                           QStringLiteral("comer,,食べる"), QStringLiteral("<グループ>,名詞"),
                           QStringLiteral("gato,,猫"),      QStringLiteral("<グループ>,形容詞"),
                           QStringLiteral("rojo,,赤い")}
            << QStringList{QStringLiteral("動詞"), QStringLiteral("名詞"),
                           QStringLiteral("形容詞")} +
                   fixedEntries
            << QList<int>{0, 0, 1, 2};
        // A file group may bear a fixed entry's name: both stay in the table, here at 0 and 5, so
        // a name does not identify an entry.
        QTest::addRow("group named like the search entry")
            << QStringList{QStringLiteral("<グループ>,検索"), QStringLiteral("buscar,,探す")}
            << QStringList{QStringLiteral("検索")} + fixedEntries << QList<int>{0};
        // The group line comes after the card, yet the card gets index 0 and thus this group; the
        // placeholder グループ名なし appears only when the file names no group.
        QTest::addRow("only group has no card below it")
            << QStringList{QStringLiteral("comer,,食べる"), QStringLiteral("<グループ>,空")}
            << QStringList{QStringLiteral("空")} + fixedEntries << QList<int>{0};
    }
    void buildsTheGroupTable() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, groupTable);
        QFETCH(QList<int>, groupIndexes);
        CardDeck deck;
        QCOMPARE(load(lines, deck), std::nullopt);
        QCOMPARE(deck.GroupTable, groupTable);
        QCOMPARE(deck.lastGroupIndex(), static_cast<int>(groupTable.size()) - 1);
        QList<int> indexes;
        for (const CardRecord &card : deck.cards)
            indexes << card.groupIndex;
        QCOMPARE(indexes, groupIndexes);
    }

    // The largest number of file groups plus the five fixed entries must fill the table exactly.
    // The last file group is checked too, so that a fixed entry cannot have taken its place.
    void fixedEntriesFillTheTableAtTheMostGroups() {
        QStringList lines;
        for (int i = 0; i < maxFileGroups; ++i)
            lines << QStringLiteral("<グループ>,g%1").arg(i) << QStringLiteral("c%1").arg(i);
        CardDeck deck;
        QCOMPARE(load(lines, deck), std::nullopt);
        QCOMPARE(deck.lastGroupIndex(), groupTableCapacity - 1);
        QCOMPARE(deck.GroupTable.mid(maxFileGroups), fixedEntries);
        QCOMPARE(deck.GroupTable.at(maxFileGroups - 1),
                 QStringLiteral("g%1").arg(maxFileGroups - 1));
    }

    void setsNamesAndColours() {
        CardDeck deck;
        QCOMPARE(load({QStringLiteral("comer,,食べる")}, deck), std::nullopt);
        QCOMPARE(deck.checkStateNames,
                 (std::array<QString, 4>{QStringLiteral("未設定"), QStringLiteral("チェック１"),
                                         QStringLiteral("チェック２"), QString()}));
        QCOMPARE(deck.unsetColour, 16777215);
        QCOMPARE(deck.check1Colour, 65535);
        QCOMPARE(deck.check2Colour, 65280);
    }

    // A deck that held marked cards before the load keeps none of them.
    void everySideStartsUnset() {
        CardDeck deck;
        CardRecord marked;
        marked.checkState = {Check1, Check2};
        // As many old cards as the file has new ones: a load that merely resized the list would
        // keep the old records, and their marks with them.
        deck.cards.assign(3, marked);
        QCOMPARE(load({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}, deck),
                 std::nullopt);
        QCOMPARE(deck.cards.size(), size_t(3));
        for (const CardRecord &card : deck.cards) {
            QCOMPARE(card.checkState[questionSide], std::int16_t(Unset));
            QCOMPARE(card.checkState[answerSide], std::int16_t(Unset));
        }
    }

    void passesTheReadersFailureOn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A comment and a group line are not cards, so this file counts as having no data.
        QTest::addRow("no card")
            << cp932Lines({QStringLiteral("# 空"), QStringLiteral("<グループ>,動詞")})
            << QStringLiteral("ファイルにデータがありません。処理を終了します。");
        QStringList tooManyGroups;
        // The <= makes one group more than the limit. The card added after the loop rules out the
        // failure for a file without cards.
        for (int i = 0; i <= maxFileGroups; ++i)
            tooManyGroups << QStringLiteral("<グループ>,g%1").arg(i);
        tooManyGroups << QStringLiteral("a");
        QTest::addRow("too many groups for the fixed entries")
            << cp932Lines(tooManyGroups)
            << QStringLiteral("ファイル入力でエラーが発生しました。処理を終了します。");
    }
    void passesTheReadersFailureOn() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        CardDeck deck;
        deck.dataFileName = writeFile(folder, QStringLiteral("bad.txt"), bytes);
        const std::optional<CardFileError> error = LoadCardData(deck);
        // Must come before the message check, which dereferences the error; a failed QVERIFY
        // leaves the function.
        QVERIFY(error);
        QCOMPARE(cardFileErrorMessage(*error, deck.dataFileName), message);
    }
};

MIPORA_RULES_TEST_MAIN(LoadCardDataTest)
#include "test_load_card_data.moc"
