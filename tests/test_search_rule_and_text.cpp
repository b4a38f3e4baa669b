/*
 * Checks the text rules behind the card window as plain functions: which cards a search key finds,
 * which lines a card shows, and how the caption and window title are built. Each test slot has a
 * _data slot that Qt Test runs first to fill a table; the slot then runs once per row and fetches
 * the columns by name. Card tests turn their fields into a CardRecord through CardLine. The
 * expected strings are exact, so blank lines and repeated spaces in them are part of the rule.
 */
#include "support/test_environment.h"

#include "window/card_text.h"
#include "window/search_rule.h"

#include <QCoreApplication>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// A card from its fields: question 1 and 2, answer 1 and 2, then the notes. The card refers
// into its line, which each test keeps; a card of fewer than four fields is padded.
struct CardLine {
    // Pads with empty fields up to four, so an empty list becomes the line ",,,". The max keeps
    // the padding count from going negative when there are notes. Fields are joined without
    // quoting, so test data must hold no commas.
    explicit CardLine(const QStringList &fields)
        : text((fields + QStringList(std::max<qsizetype>(4 - fields.size(), 0), QString()))
                   .join(u',')),
          card(CardRecord::fromLine(text)) {}
    // Must stay declared before card: members are initialised in declaration order, and card is
    // built from this string.
    QString text;
    CardRecord card;
};
} // namespace

class SearchRuleAndTextTest : public QObject {
    Q_OBJECT

private slots:
    void searchRule_data() {
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("matches");

        QTest::addRow("question begins with the key")
            << u"comer"_s << u"食べる"_s << u"com"_s << true;
        QTest::addRow("key is the whole question")
            << u"comer"_s << u"食べる"_s << u"comer"_s << true;
        QTest::addRow("key inside the question") << u"comer"_s << u"食べる"_s << u"mer"_s << false;
        QTest::addRow("question shorter than the key")
            << u"com"_s << u"食べる"_s << u"comer"_s << false;
        QTest::addRow("upper and lower case differ")
            << u"Comer"_s << u"食べる"_s << u"co"_s << false;
        QTest::addRow("full-width and half-width differ")
            << u"ＡＢＣ"_s << u"x"_s << u"ABC"_s << false;
        QTest::addRow("half-width katakana is not full-width")
            << u"ｶﾀｶﾅ"_s << u"x"_s << u"カタ"_s << false;

        // A lower-case article and the one space after it are dropped from the question, and the
        // key must begin what is left: "el gato" becomes "gato", which begins with "gat".
        QTest::addRow("behind el") << u"el gato"_s << u"猫"_s << u"gat"_s << true;
        QTest::addRow("behind la") << u"la casa"_s << u"家"_s << u"casa"_s << true;
        QTest::addRow("behind los") << u"los perros"_s << u"犬たち"_s << u"perros"_s << true;
        QTest::addRow("behind las") << u"las casas"_s << u"家々"_s << u"cas"_s << true;
        // The key is compared with "gato" alone, so a question with a skipped article cannot be
        // found by that article.
        QTest::addRow("key with the article misses the question")
            << u"el gato"_s << u"猫"_s << u"el g"_s << false;
        QTest::addRow("key with los misses the question")
            << u"los perros"_s << u"犬たち"_s << u"los"_s << false;
        // Taking off "la" without requiring a space after it would leave "s casas", and this key
        // would match.
        QTest::addRow("las is not la plus s") << u"las casas"_s << u"家々"_s << u"s cas"_s << false;
        QTest::addRow("capitalised El is not skipped")
            << u"El gato"_s << u"猫"_s << u"gato"_s << false;
        QTest::addRow("capitalised El found by itself")
            << u"El gato"_s << u"猫"_s << u"El g"_s << true;
        QTest::addRow("capitalised Las is not skipped")
            << u"Las casas"_s << u"家々"_s << u"casas"_s << false;
        QTest::addRow("two spaces: only one is skipped")
            << u"el  gato"_s << u"猫"_s << u"gato"_s << false;
        QTest::addRow("two spaces: the second space begins the rest")
            << u"el  gato"_s << u"猫"_s << u" gato"_s << true;
        QTest::addRow("el without a space is a word")
            << u"elefante"_s << u"象"_s << u"elef"_s << true;
        QTest::addRow("lost is not los") << u"lost"_s << u"失った"_s << u"lost"_s << true;
        // Skipping the article leaves an empty question, which no longer begins with "e".
        QTest::addRow("the article alone leaves nothing") << u"el "_s << u"x"_s << u"e"_s << false;

        QTest::addRow("answer begins with the key")
            << u"comer"_s << u"食べる"_s << u"食べ"_s << true;
        QTest::addRow("key inside the answer")
            << u"comer"_s << u"よく食べる"_s << u"食べ"_s << false;
        QTest::addRow("answer shorter than the key") << u"comer"_s << u"食"_s << u"食べ"_s << false;
        QTest::addRow("no article is skipped in the answer")
            << u"gato"_s << u"el gato"_s << u"gato"_s << true;
        // The question cannot match here, so the result rests on the answer, which keeps its
        // article and begins with "el", not "gato".
        QTest::addRow("article in the answer is text")
            << u"perro"_s << u"el gato"_s << u"gato"_s << false;
        QTest::addRow("article in the answer found by itself")
            << u"perro"_s << u"el gato"_s << u"el g"_s << true;
        QTest::addRow("empty texts") << QString() << QString() << u"a"_s << false;
    }

    void searchRule() {
        QFETCH(QString, question);
        QFETCH(QString, answer);
        QFETCH(QString, key);
        QFETCH(bool, matches);
        QCOMPARE(MatchesSearchKey(question, answer, key), matches);
    }

    void displayLines_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("fullCard");
        QTest::addColumn<QString>("text");

        const QStringList plain{u"comer"_s, u"こめる"_s, u"食べる"_s, u"taberu"_s};
        // Every expected text starts with an empty line. A prompt then has the two fields of its
        // side, three lines in all; a full card adds an empty line and the other side, making six.
        QTest::addRow("prompt of the question side") << plain << 0 << false << u"\ncomer\nこめる"_s;
        QTest::addRow("prompt of the answer side") << plain << 1 << false << u"\n食べる\ntaberu"_s;
        QTest::addRow("prompt with an empty second field")
            << QStringList{u"beber"_s, QString(), u"飲む"_s, QString()} << 0 << false
            << u"\nbeber\n"_s;
        QTest::addRow("prompt leaves the notes out")
            << (plain + QStringList{u"n1"_s}) << 0 << false << u"\ncomer\nこめる"_s;
        QTest::addRow("full card without notes ends with the other side")
            << plain << 0 << true << u"\ncomer\nこめる\n\n食べる\ntaberu"_s;
        QTest::addRow("full card from the answer side")
            << plain << 1 << true << u"\n食べる\ntaberu\n\ncomer\nこめる"_s;
        // Notes follow one more empty line. The two line breaks at the end stand for that
        // separator and for the empty note itself, so this card has eight lines where the one
        // without notes has six.
        QTest::addRow("full card with one empty note")
            << (plain + QStringList{QString()}) << 0 << true
            << u"\ncomer\nこめる\n\n食べる\ntaberu\n\n"_s;
        QTest::addRow("full card with two notes")
            << (plain + QStringList{u"n1"_s, u"n2"_s}) << 0 << true
            << u"\ncomer\nこめる\n\n食べる\ntaberu\n\nn1\nn2"_s;
        QTest::addRow("full card with five notes")
            << (plain + QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}) << 1 << true
            << u"\n食べる\ntaberu\n\ncomer\nこめる\n\n1\n2\n3\n4\n5"_s;
        QTest::addRow("full card of empty fields")
            << QStringList{u"q"_s, QString(), QString(), QString()} << 0 << true
            << u"\nq\n\n\n\n"_s;
    }

    void displayLines() {
        QFETCH(QStringList, fields);
        QFETCH(int, side);
        QFETCH(bool, fullCard);
        QFETCH(QString, text);
        // Compared line by line: the display joins them with line breaks.
        const CardLine line(fields);
        // split keeps empty parts by default, and the expected blank lines and empty fields depend
        // on that.
        QCOMPARE(cardDisplayLines(line.card, side, fullCard), text.split(u'\n'));
    }

    void caption_data() {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<int>("side");
        QTest::addColumn<bool>("fullCard");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<QString>("stateName");
        QTest::addColumn<QString>("caption");

        const QStringList plain{u"comer"_s, u"こめる"_s, u"食べる"_s, u"taberu"_s};
        const QStringList sparse{u"beber"_s, QString(), u"飲む"_s, QString()};
        // Each field shown is followed by one space, and one more comes before the parenthesis,
        // hence two there. The row counts from 0 but is shown from 1, so row 0 of 3 reads (1/3).
        QTest::addRow("prompt on the first row")
            << plain << 0 << false << 0 << 3 << u"未設定"_s
            << u"comer こめる  (1/3) [動詞] [未設定] [全て] verbs\u3000ミポラ"_s;
        QTest::addRow("full card adds the other side")
            << plain << 0 << true << 0 << 3 << u"未設定"_s
            << u"comer こめる 食べる taberu  (1/3) [動詞] [未設定] [全て] verbs\u3000ミポラ"_s;
        QTest::addRow("answer side first")
            << plain << 1 << true << 2 << 3 << u"チェック１"_s
            << u"食べる taberu comer こめる  (3/3) [動詞] [チェック１] [全て] verbs\u3000ミポラ"_s;
        QTest::addRow("empty second field: three spaces before the parenthesis")
            << sparse << 0 << false << 9 << 12 << u"チェック２"_s
            << u"beber   (10/12) [動詞] [チェック２] [全て] verbs\u3000ミポラ"_s;
        // The empty field behind 飲む leaves two spaces; the one behind beber, with the extra space
        // before the parenthesis, leaves three.
        QTest::addRow("every empty field adds a space")
            << sparse << 1 << true << 0 << 1 << u"未設定"_s
            << u"飲む  beber   (1/1) [動詞] [未設定] [全て] verbs\u3000ミポラ"_s;
        // Row -1 of 0 reads (0/0), and the caption has neither card text nor a bracket for the
        // state.
        QTest::addRow("no card") << QStringList() << 0 << false << -1 << 0 << QString()
                                 << u"(0/0) [動詞] [全て] verbs\u3000ミポラ"_s;
    }

    void caption() {
        QFETCH(QStringList, fields);
        QFETCH(int, side);
        QFETCH(bool, fullCard);
        QFETCH(int, row);
        QFETCH(int, rowCount);
        QFETCH(QString, stateName);
        QFETCH(QString, caption);
        const CaptionContext context{.row = row,
                                     .rowCount = rowCount,
                                     .groupEntry = u"動詞"_s,
                                     .stateName = stateName,
                                     .stepFilter = u"全て"_s,
                                     .fileTitle = u"verbs"_s};
        const CardLine line(fields);
        const CardRecord &card = line.card;
        // A row without fields stands for no card and passes a null pointer; the padded card built
        // above is then not used.
        QCOMPARE(captionText(fields.isEmpty() ? nullptr : &card, side, fullCard, context), caption);
    }

    void cappedText_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("capped"); // at three characters
        QTest::addRow("shorter") << u"ab"_s << u"ab"_s;
        QTest::addRow("as long") << u"abc"_s << u"abc"_s;
        QTest::addRow("longer") << u"abcd"_s << u"abc…"_s;
        // The limit counts UTF-16 units, of which the emoji takes two. This text has four, and a
        // cut after three would split the pair, so the whole emoji goes and only "ab" stays before
        // the ellipsis.
        QTest::addRow("a surrogate pair at the cut") << u"ab😀"_s << u"ab…"_s;
        QTest::addRow("a surrogate pair before the cut") << u"😀bc"_s << u"😀b…"_s;
    }
    void cappedText() {
        QFETCH(QString, text);
        QFETCH(QString, capped);
        // The :: is needed because the slot of the same name hides the function under test inside
        // this class.
        QCOMPARE(::cappedText(text, 3), capped);
    }

    void windowTitleText_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addRow("as it is") << u"comer 食べる  (1/2)"_s << u"comer 食べる  (1/2)"_s;
        QTest::addRow("a NUL") << u"a\u0000b"_s << u"a b"_s;
        QTest::addRow("a tab and a line break") << u"a\tb\nc"_s << u"a b c"_s;
        // Qt reads [*] in a window title as the place of its modified mark; doubled, it is shown
        // as plain text.
        QTest::addRow("the modified mark") << u"[*] x"_s << u"[*][*] x"_s;
        // The ellipsis comes on top of the limit, so a capped title is one character longer than
        // longestWindowTitle.
        QTest::addRow("capped") << QString(longestWindowTitle + 1, u'あ')
                                << QString(longestWindowTitle, u'あ') + u'…';
    }
    void windowTitleText() {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QCOMPARE(::windowTitleText(caption), title);
    }
};

MIPORA_RULES_TEST_MAIN(SearchRuleAndTextTest)
#include "test_search_rule_and_text.moc"
