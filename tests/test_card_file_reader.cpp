/*
 * Drives the card reader from literal text and from real files, and checks the deck, group table,
 * title or error message that comes out. Text cases build a string, pass it to readCardText and
 * compare a one-line description of each card. File cases put a path in the deck's dataFileName
 * and call ReadCardFile, which also sets the title. The capacity in dataMax is set on the deck
 * before the read, because the reader takes it from there. The last cases run an earlier reader on
 * the same files and require equal results.
 */
#include "support/card_file_messages.h"
#include "support/previous_card_reader.h"
#include "support/test_environment.h"

#include "deck/card_file_reader.h"
#include "platform/file_names.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The message a read ends with; empty when it succeeded.
QString messageOf(const std::optional<CardFileError> &error) {
    // A missing error becomes an empty string, so comparing with QString() both checks for success
    // and prints the message when a read fails unexpectedly.
    return error ? cardFileErrorMessage(*error, QString()) : QString();
}

// CR LF goes between the lines and not after the last one, so a text ends without a line end
// unless the last element is empty.
QString text(const QStringList &lines) { return lines.join(QStringLiteral("\r\n")); }

// One card in one line: its fields and notes joined with '|', then its group index.
QString describe(const CardRecord &card) {
    // The four fields appear even when empty, while notes appear up to noteCount. "comer" gives
    // "comer||| @0", and "a,b,c,d," gives "a|b|c|d| @0", where the fourth bar shows that an empty
    // note exists.
    QStringList parts{card.question1(), card.question2(), card.answer1(), card.answer2()};
    for (int i = 0; i < card.noteCount(); ++i)
        parts << card.note(i);
    // arg() applies to the suffix alone, before the two strings are added, so a "%1" inside a
    // card's text stays as it is.
    return parts.join(u'|') + QStringLiteral(" @%1").arg(card.groupIndex);
}

// Keeps the order of deck.cards, so comparing the lists checks the number, order and content of
// the cards at once.
QStringList describe(const CardDeck &deck) {
    QStringList cards;
    for (const CardRecord &card : deck.cards)
        cards << describe(card);
    return cards;
}

// Sets the capacity and leaves the rest of the deck at its defaults. Tests that don't care about
// capacity use a plain CardDeck instead.
CardDeck deckWithCapacity(std::int32_t dataMax) {
    CardDeck deck;
    deck.dataMax = dataMax;
    return deck;
}

} // namespace

// Qt Test calls each slot once per row of the slot with the same name plus "_data", which runs
// first and builds all its rows. The temporary folder belongs to the test object, so files written
// while building rows still exist when the rows run, and the folder is deleted with the object.
class CardFileReaderTest : public QObject {
    Q_OBJECT

    QTemporaryDir folder;

private slots:
    // A line's kind is decided by exact characters at its start: "#" for a comment, "<グループ>" for a
    // group. Near matches are cards, and text is neither trimmed nor converted between widths.
    void readsLineKindsAndGroups_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("cards");
        QTest::addColumn<QStringList>("groups");
        QTest::addRow("one card") << QStringList{QStringLiteral("comer")}
                                  << QStringList{QStringLiteral("comer||| @0")} << QStringList();
        QTest::addRow("comment line")
            << QStringList{QStringLiteral("#comer,,食べる"), QStringLiteral("vivir")}
            << QStringList{QStringLiteral("vivir||| @0")} << QStringList();
        // The empty last element makes this text end in CR LF, so the row also shows that a final
        // line end adds no card.
        QTest::addRow("empty lines")
            << QStringList{QString(), QStringLiteral("a"), QString(),
                           QString(), QStringLiteral("b"), QString()}
            << QStringList{QStringLiteral("a||| @0"), QStringLiteral("b||| @0")} << QStringList();
        // The number sign counts as a comment mark in the first position alone; the space before
        // it makes this a card and stays in the first field.
        QTest::addRow("space then number sign is a card")
            << QStringList{QStringLiteral(" #x")} << QStringList{QStringLiteral(" #x||| @0")}
            << QStringList();
        QTest::addRow("spaces only are a card")
            << QStringList{QStringLiteral("   ")} << QStringList{QStringLiteral("   ||| @0")}
            << QStringList();
        QTest::addRow("full-width number sign is a card")
            << QStringList{QStringLiteral("＃x,y")} << QStringList{QStringLiteral("＃x|y|| @0")}
            << QStringList();
        QTest::addRow("full-width angle brackets are a card")
            << QStringList{QStringLiteral("＜グループ＞,名詞")}
            << QStringList{QStringLiteral("＜グループ＞|名詞|| @0")} << QStringList();
        QTest::addRow("half-width katakana prefix is a card")
            << QStringList{QStringLiteral("<ｸﾞﾙｰﾌﾟ>,名詞")}
            << QStringList{QStringLiteral("<ｸﾞﾙｰﾌﾟ>|名詞|| @0")} << QStringList();
        // A line with the prefix but no comma is neither a group nor a card. It leaves the current
        // group unchanged, so "gato" still gets index 0, the index of 動詞.
        QTest::addRow("group line without comma is ignored")
            << QStringList{QStringLiteral("<グループ>,動詞"), QStringLiteral("comer"),
                           QStringLiteral("<グループ>名詞"), QStringLiteral("gato")}
            << QStringList{QStringLiteral("comer||| @0"), QStringLiteral("gato||| @0")}
            << QStringList{QStringLiteral("動詞")};
        // With no groups at all, cards still carry index 0 while GroupTable is empty, so a card's
        // index can't be used on the table without checking its size.
        QTest::addRow("bare group prefix is ignored")
            << QStringList{QStringLiteral("<グループ>"), QStringLiteral("gato")}
            << QStringList{QStringLiteral("gato||| @0")} << QStringList();
        // The name is the second comma-separated field. The "abc" stuck to the prefix and the
        // third field are both dropped.
        QTest::addRow("text between prefix and comma")
            << QStringList{QStringLiteral("<グループ>abc,名詞,三つ目"), QStringLiteral("gato")}
            << QStringList{QStringLiteral("gato||| @0")} << QStringList{QStringLiteral("名詞")};
        QTest::addRow("group name keeps its spaces")
            << QStringList{QStringLiteral("<グループ>, 名詞 "), QStringLiteral("gato")}
            << QStringList{QStringLiteral("gato||| @0")} << QStringList{QStringLiteral(" 名詞 ")};
        QTest::addRow("full-width comma inside a group name")
            << QStringList{QStringLiteral("<グループ>,名詞，形容詞"), QStringLiteral("a")}
            << QStringList{QStringLiteral("a||| @0")}
            << QStringList{QStringLiteral("名詞，形容詞")};
        // A card's index is the number of group lines seen so far minus one, but at least 0. "a"
        // has seen none and "b" one, so both get 0; "c" has seen two and gets 1.
        QTest::addRow("cards above the first group share index 0")
            << QStringList{QStringLiteral("a"), QStringLiteral("<グループ>,一"),
                           QStringLiteral("b"), QStringLiteral("<グループ>,二"),
                           QStringLiteral("c")}
            << QStringList{QStringLiteral("a||| @0"), QStringLiteral("b||| @0"),
                           QStringLiteral("c||| @1")}
            << QStringList{QStringLiteral("一"), QStringLiteral("二")};
        // Groups are told apart by position, not by name: a repeated name makes a new entry, and
        // "b" gets index 1.
        QTest::addRow("duplicate group names")
            << QStringList{QStringLiteral("<グループ>,同じ"), QStringLiteral("a"),
                           QStringLiteral("<グループ>,同じ"), QStringLiteral("b")}
            << QStringList{QStringLiteral("a||| @0"), QStringLiteral("b||| @1")}
            << QStringList{QStringLiteral("同じ"), QStringLiteral("同じ")};
        // A group takes its index when its line is read, whether or not cards follow, so "comer"
        // belongs to index 1 and not 0.
        QTest::addRow("group without cards")
            << QStringList{QStringLiteral("<グループ>,空"), QStringLiteral("<グループ>,動詞"),
                           QStringLiteral("comer")}
            << QStringList{QStringLiteral("comer||| @1")}
            << QStringList{QStringLiteral("空"), QStringLiteral("動詞")};
        QTest::addRow("group without cards at the end")
            << QStringList{QStringLiteral("comer"), QStringLiteral("<グループ>,空")}
            << QStringList{QStringLiteral("comer||| @0")} << QStringList{QStringLiteral("空")};
        // No group name is reserved; these two are stored and indexed like others.
        QTest::addRow("groups named like fixed entries")
            << QStringList{QStringLiteral("<グループ>,検索"), QStringLiteral("a"),
                           QStringLiteral("<グループ>,全表示"), QStringLiteral("b")}
            << QStringList{QStringLiteral("a||| @0"), QStringLiteral("b||| @1")}
            << QStringList{QStringLiteral("検索"), QStringLiteral("全表示")};
    }
    void readsLineKindsAndGroups() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, cards);
        QFETCH(QStringList, groups);
        CardDeck deck;
        const QString input = text(lines);
        // QCOMPARE returns from the slot on a mismatch, so a failed read is reported by its
        // message before the deck's contents are looked at.
        QCOMPARE(messageOf(readCardText(input, deck)), QString());
        QCOMPARE(describe(deck), cards);
        QCOMPARE(deck.GroupTable, groups);
        // This is an index and not a count: one card gives 0.
        QCOMPARE(deck.lastRecordIndex(), static_cast<int>(cards.size()) - 1);
    }

    void splitsFields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<int>("noteCount");
        // Twelve goes three past the nine fields a card holds. For n = 12 the notes are f5 to f9
        // with a count of 5, and f10 to f12 are dropped.
        for (int n = 1; n <= 12; ++n) {
            QStringList all;
            for (int i = 1; i <= n; ++i)
                all << QStringLiteral("f%1").arg(i);
            // mid() stops at the end of the list, so n = 2 gives f1 and f2, and the loop below
            // pads them to four with empty strings.
            QStringList fields = all.mid(0, 4);
            while (fields.size() < 4)
                fields << QString();
            QStringList notes = all.mid(4, 5);
            // The count has to be taken before the padding: n = 6 has two notes, but the list
            // holds five entries after the loop.
            const int noteCount = static_cast<int>(notes.size());
            while (notes.size() < 5)
                notes << QString();
            QTest::addRow("%d fields", n) << all.join(u',') << fields << notes << noteCount;
        }
        const QString e;
        QTest::addRow("four fields and five notes")
            << QStringLiteral("質問１,質問２,答え１,答え２,備考１,備考２,備考３,備考４,備考５")
            << QStringList{QStringLiteral("質問１"), QStringLiteral("質問２"),
                           QStringLiteral("答え１"), QStringLiteral("答え２")}
            << QStringList{QStringLiteral("備考１"), QStringLiteral("備考２"),
                           QStringLiteral("備考３"), QStringLiteral("備考４"),
                           QStringLiteral("備考５")}
            << 5;
        // Empty fields keep their place, so 備考１ is still the fifth field and becomes the first
        // note.
        QTest::addRow("empty second and fourth field, one note")
            << QStringLiteral("質問１,,答え１,,備考１")
            << QStringList{QStringLiteral("質問１"), e, QStringLiteral("答え１"), e}
            << QStringList{QStringLiteral("備考１"), e, e, e, e} << 1;
        QTest::addRow("three fields")
            << QStringLiteral("質問１,,答え１")
            << QStringList{QStringLiteral("質問１"), e, QStringLiteral("答え１"), e}
            << QStringList{e, e, e, e, e} << 0;
        // The comma after the fourth field opens a fifth, which is empty but counts as a note.
        // noteCount therefore depends on the commas in the line, not on whether a note has text.
        QTest::addRow("empty fifth field is a note")
            << QStringLiteral("a,b,c,d,")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d")}
            << QStringList{e, e, e, e, e} << 1;
        QTest::addRow("four fields then two commas")
            << QStringLiteral("a,b,c,d,,")
            << QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                           QStringLiteral("d")}
            << QStringList{e, e, e, e, e} << 2;
        // Three commas enclose four empty fields. The line itself isn't empty, so it is a card,
        // with no notes.
        QTest::addRow("commas only")
            << QStringLiteral(",,,") << QStringList{e, e, e, e} << QStringList{e, e, e, e, e} << 0;
        // The ninth comma ends the last note, which is "9" without the comma. The empty tenth
        // field is dropped and the count stays at 5.
        QTest::addRow("nine fields and a trailing comma")
            << QStringLiteral("1,2,3,4,5,6,7,8,9,")
            << QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("4")}
            << QStringList{QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"),
                           QStringLiteral("8"), QStringLiteral("9")}
            << 5;
        QTest::addRow("spaces are kept")
            << QStringLiteral(" el gato , 猫 ")
            << QStringList{QStringLiteral(" el gato "), QStringLiteral(" 猫 "), e, e}
            << QStringList{e, e, e, e, e} << 0;
        QTest::addRow("full-width comma does not split")
            << QStringLiteral("a，b,c")
            << QStringList{QStringLiteral("a，b"), QStringLiteral("c"), e, e}
            << QStringList{e, e, e, e, e} << 0;
    }
    void splitsFields() {
        QFETCH(QString, line);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, notes);
        QFETCH(int, noteCount);
        CardDeck deck;
        QCOMPARE(messageOf(readCardText(line, deck)), QString());
        // Guards the next line as well: on an empty deck the slot returns here, before front()
        // would be called with nothing to refer to.
        QCOMPARE(deck.cards.size(), size_t(1));
        const CardRecord &card = deck.cards.front();
        // The extra parentheses keep the commas of the braced list from being taken as separators
        // between macro arguments.
        QCOMPARE((QStringList{card.question1(), card.question2(), card.answer1(), card.answer2()}),
                 fields);
        QStringList read;
        // Reads all five positions whatever noteCount says, so note() has to return empty text for
        // a note the line didn't have.
        for (int i = 0; i < 5; ++i)
            read << card.note(i);
        QCOMPARE(read, notes);
        QCOMPARE(card.noteCount(), noteCount);
    }

    // In these rows the number read is the smaller of the card lines and the capacity, with the
    // capacity raised to at least 1.
    void readsAtMostTheCapacity_data() {
        QTest::addColumn<int>("cardLines");
        QTest::addColumn<int>("dataMax");
        QTest::addColumn<int>("cardsRead");
        QTest::addRow("200 of 300") << 300 << 200 << 200;
        QTest::addRow("1500 of 1600") << 1600 << 1500 << 1500;
        // The capacity isn't tested before the first card is stored, or counts as 1, so zero and
        // negative values still give one card instead of an empty deck.
        QTest::addRow("capacity 0 reads one") << 3 << 0 << 1;
        QTest::addRow("negative capacity reads one") << 3 << -7 << 1;
        QTest::addRow("capacity 1") << 3 << 1 << 1;
        QTest::addRow("capacity equal to the file") << 3 << 3 << 3;
        QTest::addRow("capacity above the file") << 3 << 1500 << 3;
    }
    void readsAtMostTheCapacity() {
        QFETCH(int, cardLines);
        QFETCH(int, dataMax);
        QFETCH(int, cardsRead);
        CardDeck deck = deckWithCapacity(dataMax);
        const QString input = text(numberedLines(QStringLiteral("card%1,,答え"), cardLines));
        QCOMPARE(messageOf(readCardText(input, deck)), QString());
        QCOMPARE(deck.lastRecordIndex(), cardsRead - 1);
        // Shows that the cards kept are the first ones in the text. Numbering starts at 0, so
        // after 200 cards the last is "card199".
        QCOMPARE(deck.cards.back().question1(), QStringLiteral("card%1").arg(cardsRead - 1));
    }

    // Reading stops at the last card that fits: nothing after it counts, not even a line
    // that would fail the read.
    void linesAfterTheCapacityAreNotRead_data() {
        QTest::addColumn<QStringList>("rest");
        QTest::addRow("cards and group lines")
            << QStringList{QStringLiteral("<グループ>,二"), QStringLiteral("c")};
        // This line and the rows of too many groups fail a read when they are reached, as
        // failsWithItsMessage shows; here the deck is already full.
        QTest::addRow("group line without a name") << QStringList{QStringLiteral("<グループ>,")};
        QTest::addRow("more group lines than fit")
            << numberedLines(QStringLiteral("<グループ>,g%1"), maxFileGroups + 1);
    }
    void linesAfterTheCapacityAreNotRead() {
        QFETCH(QStringList, rest);
        // Group lines don't use up capacity: 一 is followed by two cards, and the second of them,
        // "b", fills the deck.
        CardDeck deck = deckWithCapacity(2);
        const QString input = text(
            QStringList{QStringLiteral("<グループ>,一"), QStringLiteral("a"), QStringLiteral("b")} +
            rest);
        QCOMPARE(messageOf(readCardText(input, deck)), QString());
        QCOMPARE(describe(deck),
                 (QStringList{QStringLiteral("a||| @0"), QStringLiteral("b||| @0")}));
        // Group lines after the last card that fits aren't recorded either. In a deck with room
        // left, a closing group line without cards does get its entry.
        QCOMPARE(deck.GroupTable, QStringList{QStringLiteral("一")});
    }

    // Two outcomes are told apart: noDataText when there is no card or a group line has an empty
    // name, and inputErrorText when there are too many cards or groups.
    void failsWithItsMessage_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("dataMax");
        QTest::addColumn<QString>("message");
        QTest::addRow("empty text") << QString() << 1500 << noDataText;
        QTest::addRow("line ends only") << QStringLiteral("\r\n\n\r") << 1500 << noDataText;
        // Comments and group lines don't count as data, so a named group without a single card in
        // the file is still a failure.
        QTest::addRow("comments, groups and empty lines")
            << text({QStringLiteral("# 単語"), QString(), QStringLiteral("<グループ>,動詞"),
                     QStringLiteral("<グループ>名詞")})
            << 1500 << noDataText;
        // The comma makes this a group line with an empty name, which fails the whole read
        // although a card follows. Without the comma the line would just be ignored.
        QTest::addRow("group line without a name")
            << text({QStringLiteral("<グループ>,"), QStringLiteral("a")}) << 1500 << noDataText;
        QTest::addRow("group line with an empty second field")
            << text({QStringLiteral("<グループ>,,x"), QStringLiteral("a")}) << 1500 << noDataText;
        // One good card doesn't save the read: the later unnamed group still turns the result into
        // an error.
        QTest::addRow("unnamed group after a named one")
            << text({QStringLiteral("<グループ>,一"), QStringLiteral("a"),
                     QStringLiteral("<グループ>,"), QStringLiteral("b")})
            << 1500 << noDataText;
        QTest::addRow("unnamed group without cards at the end")
            << text({QStringLiteral("a"), QStringLiteral("<グループ>,")}) << 1500 << noDataText;
        // The capacity has to be above maxCards here. With a capacity of 32,768 the same text
        // reads without an error, because the reader stops before the extra card.
        QTest::addRow("32,769 cards")
            << text(numberedLines(QStringLiteral("c%1"), maxCards + 1)) << 40000 << inputErrorText;
        QTest::addRow("40,000 cards")
            << text(numberedLines(QStringLiteral("c%1"), 40000)) << 100000 << inputErrorText;
        QTest::addRow("1,497 group lines")
            << text(numberedLines(QStringLiteral("<グループ>,g%1"), maxFileGroups + 1) +
                    QStringList{QStringLiteral("a")})
            << 1500 << inputErrorText;
        // One card doesn't fill a capacity of 1500, so the reader goes on through the group lines
        // and meets the one past the limit.
        QTest::addRow("1,497 group lines, the last without cards")
            << text(QStringList{QStringLiteral("a")} +
                    numberedLines(QStringLiteral("<グループ>,g%1"), maxFileGroups + 1))
            << 1500 << inputErrorText;
    }
    void failsWithItsMessage() {
        QFETCH(QString, input);
        QFETCH(int, dataMax);
        QFETCH(QString, message);
        CardDeck deck = deckWithCapacity(dataMax);
        QCOMPARE(messageOf(readCardText(input, deck)), message);
    }

    void readsUpToTheLimits_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<int>("dataMax");
        QTest::addColumn<int>("cards");
        QTest::addColumn<int>("groups");
        QTest::addRow("32,768 cards, larger capacity")
            << text(numberedLines(QStringLiteral("c%1"), maxCards)) << 40000 << maxCards << 0;
        // The capacity is reached exactly at the limit, so the card beyond it isn't counted and
        // causes no error.
        QTest::addRow("32,769 cards, capacity 32,768")
            << text(numberedLines(QStringLiteral("c%1"), maxCards + 1)) << maxCards << maxCards
            << 0;
        QStringList groupsWithCards;
        // Each group gets one card of the same number, so the last card, c1495, must have group
        // index 1495.
        for (int i = 0; i < maxFileGroups; ++i)
            groupsWithCards << QStringLiteral("<グループ>,g%1").arg(i)
                            << QStringLiteral("c%1").arg(i);
        QTest::addRow("1,496 groups")
            << text(groupsWithCards) << 1500 << maxFileGroups << maxFileGroups;
    }
    void readsUpToTheLimits() {
        QFETCH(QString, input);
        QFETCH(int, dataMax);
        QFETCH(int, cards);
        QFETCH(int, groups);
        CardDeck deck = deckWithCapacity(dataMax);
        QCOMPARE(messageOf(readCardText(input, deck)), QString());
        QCOMPARE(deck.lastRecordIndex(), cards - 1);
        // With no group lines this expects -1, even though the cards themselves carry index 0.
        QCOMPARE(deck.lastGroupIndex(), groups - 1);
        QCOMPARE(deck.cards.back().question1(), QStringLiteral("c%1").arg(cards - 1));
        // Zero groups give max(-1, 0) = 0, and 1,496 groups give 1495. The cast makes both sides
        // int, as QCOMPARE needs.
        QCOMPARE(int(deck.cards.back().groupIndex), std::max(groups - 1, 0));
    }

    // Cards before the first group line join it; a group line without cards has none.
    void findsTheCardsOfAGroup_data() {
        // The range includes first and excludes last. The cards are a, b, c, d, e, f at 0 to 5; 一
        // owns a to c as 0 to 3, and 三 owns d and e as 3 to 5.
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addRow("first group, with the cards before its line") << 0 << 0 << 3;
        // An empty group gives equal bounds, at the position where its cards would have been.
        QTest::addRow("group without cards") << 1 << 3 << 3;
        QTest::addRow("middle group") << 2 << 3 << 5;
        QTest::addRow("last group") << 3 << 5 << 6;
        // An index equal to the number of groups gives an empty range at the end of the cards, not
        // an error.
        QTest::addRow("fixed entry after the groups") << 4 << 6 << 6;
    }
    void findsTheCardsOfAGroup() {
        QFETCH(int, group);
        QFETCH(int, first);
        QFETCH(int, last);
        CardDeck deck;
        QCOMPARE(messageOf(readCardText(
                     text({u"a"_s, u"<グループ>,一"_s, u"b"_s, u"c"_s, u"<グループ>,二"_s,
                           u"<グループ>,三"_s, u"d"_s, u"e"_s, u"<グループ>,四"_s, u"f"_s}),
                     deck)),
                 QString());
        QCOMPARE(deck.recordsOfGroup(group), std::pair(first, last));
    }

    // The title is the part after the last slash without its last four characters, whatever they
    // are. A name shorter than that has no title.
    void makesTheFileTitle_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::optional<QString>>("title");
        QTest::addRow("folder and extension")
            << QStringLiteral("/x/verbs.txt") << std::optional(QStringLiteral("verbs"));
        QTest::addRow("no folder")
            << QStringLiteral("verbs.txt") << std::optional(QStringLiteral("verbs"));
        QTest::addRow("Japanese name")
            << QStringLiteral("/x/単語帳.txt") << std::optional(QStringLiteral("単語帳"));
        // No dot is searched for: taking four characters off "verbs.text" leaves the dot behind.
        QTest::addRow("longer extension")
            << QStringLiteral("/x/verbs.text") << std::optional(QStringLiteral("verbs."));
        // Exactly four characters leave an empty title, which differs from having none: the file
        // is still accepted, as readsFileNamedWithFourCharacters checks.
        QTest::addRow("four characters") << QStringLiteral("abcd") << std::optional(QString());
        QTest::addRow("extension only") << QStringLiteral("/x/.txt") << std::optional(QString());
        QTest::addRow("three characters") << QStringLiteral("abc") << std::optional<QString>();
        // The folder is cut off first, so its own ".txt" can't help a name that is too short.
        QTest::addRow("three characters in a folder")
            << QStringLiteral("/x.txt/abc") << std::optional<QString>();
        QTest::addRow("three Japanese characters")
            << QStringLiteral("/x/単語帳") << std::optional<QString>();
        QTest::addRow("folder only") << QStringLiteral("/cards/") << std::optional<QString>();
        QTest::addRow("empty") << QString() << std::optional<QString>();
        // Characters beyond 16 bits are two UTF-16 units each and count as one.
        QTest::addRow("characters beyond 16 bits before the extension")
            << QStringLiteral("/x/ab𠀋yz.txt") << std::optional(QStringLiteral("ab𠀋yz"));
        // The last four characters take eight UTF-16 units. Removing four units would leave two of
        // them after "ab".
        QTest::addRow("last characters beyond 16 bits")
            << QStringLiteral("/x/ab𠀋𠀋𠀋𠀋") << std::optional(QStringLiteral("ab"));
        // The four characters removed are the dot, t, 𠀋 and t, five units in all. Removing four
        // units would leave "ab.".
        QTest::addRow("a character beyond 16 bits among the last four")
            << QStringLiteral("/x/ab.t𠀋t") << std::optional(QStringLiteral("ab"));
        QTest::addRow("four characters beyond 16 bits")
            << QStringLiteral("/x/𠀋𠀋𠀋𠀋") << std::optional(QString());
        // Six units, but three characters, so there is no title.
        QTest::addRow("three characters beyond 16 bits")
            << QStringLiteral("/x/𠀋𠀋𠀋") << std::optional<QString>();
        // A Windows archive unpacked without its code page leaves names in code page 932.
        QTest::addRow("a name in code page 932 bytes")
            << decodeFileName(QByteArray::fromHex("2F63702F 836583588367 2E747874"))
            << std::optional(QStringLiteral("テスト"));
    }
    void makesTheFileTitle() {
        QFETCH(QString, path);
        QFETCH(std::optional<QString>, title);
        QCOMPARE(cardFileTitle(path), title);
    }

    // The same cards written by different editors: code page 932 or UTF-8, with or
    // without a mark, with CR LF, LF or CR.
    void readsCardFiles_data() {
        QTest::addColumn<QString>("name");
        for (const char *name : {"vocab_cp932_crlf.txt", "vocab_cp932_lf.txt", "vocab_cp932_cr.txt",
                                 "vocab_utf8_lf.txt", "vocab_utf8_bom_crlf.txt"})
            QTest::addRow("%s", name) << QString::fromLatin1(name);
    }
    void readsCardFiles() {
        QFETCH(QString, name);
        CardDeck deck;
        // ReadCardFile takes its path from the deck, so this must be set before the call.
        deck.dataFileName = testDataPath(name);
        QCOMPARE(messageOf(ReadCardFile(deck)), QString());
        // The third card holds characters on which decoders for Japanese text often differ, such
        // as the circled digit, the small Roman numeral, the wave mark, half-width katakana and
        // the backslash.
        QCOMPARE(describe(deck),
                 (QStringList{
                     QStringLiteral("comer|コメール|食べる|たべる|規則動詞 @0"),
                     QStringLiteral("vivir||生きる| @0"),
                     QStringLiteral("el gato||猫|ねこ|男性名詞①|ⅰ|～|ｶﾀｶﾅ|C:\\carpeta @1"),
                     QStringLiteral(" la casa||家| @1"),
                 }));
        QCOMPARE(deck.GroupTable, (QStringList{QStringLiteral("動詞"), QStringLiteral("名詞")}));
        // Removes ".txt", the same four characters that cardFileTitle drops.
        QCOMPARE(deck.fileTitle, name.chopped(4));
    }

    // Bytes that can't be decoded don't fail the read. Each damaged place shows one U+FFFD, the
    // readable text around it stays, and the lines after it still become separate cards.
    void readsBrokenBytesAsReplacements() {
        CardDeck deck;
        deck.dataFileName = testDataPath(QStringLiteral("broken_bytes_cp932.txt"));
        QCOMPARE(messageOf(ReadCardFile(deck)), QString());
        QCOMPARE(describe(deck), (QStringList{QStringLiteral("comer||食\uFFFDべる| @0"),
                                              QStringLiteral("vivir||\uFFFD@生きる| @0"),
                                              QStringLiteral("ser||\uFFFD| @0")}));
    }

    void refusesFiles_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("message");
        // A valid card, so the refusal of the file named "abc" comes from its name and not from
        // its content.
        const QByteArray cards = cp932Lines({QStringLiteral("comer,,食べる")});
        QTest::addRow("no cards") << testDataPath(QStringLiteral("no_cards.txt")) << noDataText;
        QTest::addRow("missing") << folder.filePath(QStringLiteral("missing.txt"))
                                 << inputErrorText;
        QTest::addRow("name of three characters")
            << writeFile(folder, QStringLiteral("abc"), cards) << inputErrorText;

        // The name is long enough to give a title, so the refusal comes from the path being a
        // folder.
        const QString subfolder = folder.filePath(QStringLiteral("folder.txt"));
        QDir().mkpath(subfolder);
        QTest::addRow("folder") << subfolder << inputErrorText;

        const QString fifo = folder.filePath(QStringLiteral("pipe.txt"));
        // mkfifo fails when the path already exists, so a leftover has to go first.
        QFile::remove(fifo);
        // Stops the run if there is no pipe, since the row would then test a missing file. Opening
        // a pipe for reading normally waits for a writer, so a reader that didn't refuse it could
        // hang here.
        if (mkfifo(QFile::encodeName(fifo).constData(), 0600) != 0)
            qFatal("cannot make a pipe");
        QTest::addRow("pipe") << fifo << inputErrorText;
        // "null" has four characters and passes the title rule. Reading the device as a file would
        // yield no text and so noDataText; expecting inputErrorText shows that it is refused for
        // what it is.
        QTest::addRow("device") << QStringLiteral("/dev/null") << inputErrorText;
    }
    void refusesFiles() {
        QFETCH(QString, path);
        QFETCH(QString, message);
        CardDeck deck;
        deck.dataFileName = path;
        QCOMPARE(messageOf(ReadCardFile(deck)), message);
    }

    void readsFileNamedWithFourCharacters() {
        CardDeck deck;
        deck.dataFileName = writeFile(folder, QStringLiteral("abcd"),
                                      cp932Lines({QStringLiteral("comer,,食べる")}));
        QCOMPARE(messageOf(ReadCardFile(deck)), QString());
        QCOMPARE(deck.fileTitle, QString());
        QCOMPARE(describe(deck), QStringList{QStringLiteral("comer||食べる| @0")});
    }

    // The reader walks the separators its decoder found; the reader before it decoded through
    // iconv, then searched each line end and each comma in the text. Both give the same deck.
    void readsAsThePreviousReader_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<std::int32_t>("dataMax");
        const QStringList folders{testDataPath(QString()),
                                  testDataPath(QStringLiteral("../../カードデータ"))};
        // The loop variable hides the member of the same name: folder is a path inside these loops
        // and the temporary directory again after them.
        for (const QString &folder : folders)
            for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.txt")}))
                QTest::addRow("%s", qPrintable(file.fileName()))
                    << file.absoluteFilePath() << defaultDataMax;

        // Lines of every length up to past two of the blocks the decoder takes at once, so that
        // line ends and commas fall at every place in a block.
        QStringList lines{QStringLiteral("# 質問,答え"), QStringLiteral("<グループ>"),
                          QStringLiteral("<グループ>,第1課,余り")};
        for (int n = 0; n <= 40; ++n) {
            // Each line has eleven fields, two more than a card holds, so the readers must also
            // agree on dropping the rest. The second run has a length of n % 7, which shifts the
            // later commas against the first.
            lines << QString(n, u'x') + QStringLiteral(",日本,") + QString(n % 7, u'y') +
                         QStringLiteral(",,ｶﾅ,1,2,3,4,5,6");
            // After n = 9, 19, 29 and 39 come an empty line and a new group, 第2課 to 第5課.
            if (n % 10 == 9)
                lines << QString() << QStringLiteral("<グループ>,第%1課").arg(n / 10 + 2);
        }
        const QByteArray crLf = cp932Lines(lines);
        QByteArray lf = crLf;
        lf.replace("\r\n", "\n");
        QByteArray cr = crLf;
        cr.replace("\r\n", "\r");
        QTest::addRow("every line length, CR LF")
            << writeFile(folder, QStringLiteral("lengths_crlf.txt"), crLf) << defaultDataMax;
        QTest::addRow("every line length, LF")
            << writeFile(folder, QStringLiteral("lengths_lf.txt"), lf) << defaultDataMax;
        // The added CR LF puts two kinds of line end into one file.
        QTest::addRow("every line length, CR")
            << writeFile(folder, QStringLiteral("lengths_cr.txt"), cr + "\r\n") << defaultDataMax;
        // The deck fills at n = 19, in the middle of the file, so 第1課 and 第2課 are recorded and the
        // group line after that card is not.
        QTest::addRow("every line length, capacity 20")
            << writeFile(folder, QStringLiteral("lengths_20.txt"), crLf) << std::int32_t(20);
        // A file of more than 4 MiB is read by walking its lines rather than through its
        // separators.
        QByteArray large;
        // The loop ends with the first round that takes the file past 4 MiB. The field of 2,000
        // letters makes that take about two thousand rounds, where short lines would need far
        // more.
        for (int n = 0; large.size() <= 4 * 1024 * 1024; ++n)
            large += cp932Lines({QStringLiteral("<グループ>,第%1課").arg(n),
                                 QString(2000, u'x') + QStringLiteral(",日本,"), QString(),
                                 QStringLiteral("y,ｶﾅ,1,2,3,4,5,6,7,8,9"), QString()});
        QTest::addRow("more than 4 MiB, up to the capacity")
            << writeFile(folder, QStringLiteral("large.txt"), large) << defaultDataMax;
        // All rows are built before the first one runs, so this second write to large.txt has to
        // carry the same bytes as the first.
        QTest::addRow("more than 4 MiB, every card")
            << writeFile(folder, QStringLiteral("large.txt"), large) << std::int32_t(40000);
    }
    void readsAsThePreviousReader() {
        QFETCH(QString, path);
        QFETCH(std::int32_t, dataMax);
        CardDeck deck = deckWithCapacity(dataMax);
        deck.dataFileName = path;
        const QString message = messageOf(ReadCardFile(deck));
        CardDeck previous = deckWithCapacity(dataMax);
        previous.dataFileName = path;
        // The message doesn't have to be empty: a file that is refused passes when both readers
        // refuse it with the same message.
        QCOMPARE(message, messageOf(previousReadCardFile(previous)));
        // Comparing the decoded text before the cards separates a difference in decoding from one
        // in splitting.
        QCOMPARE(deck.text, previous.text);
        QCOMPARE(describe(deck), describe(previous));
        QCOMPARE(deck.GroupTable, previous.GroupTable);
        QCOMPARE(deck.fileTitle, previous.fileTitle);

        // Walking the lines of the text, as for a large file, gives the same deck too.
        CardDeck walked = deckWithCapacity(dataMax);
        // Reads and decodes the bytes without ReadCardFile, so the deck comes from readCardText
        // alone. That function gets no path, so the title isn't compared here.
        QCOMPARE(messageOf(readCardText(decodeText(readFileBytes(path).value()), walked)), message);
        QCOMPARE(describe(walked), describe(deck));
        QCOMPARE(walked.GroupTable, deck.GroupTable);
    }
};

// The include below adds the meta-object code that moc generates. It has to follow the class,
// because a Q_OBJECT class defined in a source file isn't covered by a header's moc step.
MIPORA_RULES_TEST_MAIN(CardFileReaderTest)
#include "test_card_file_reader.moc"
