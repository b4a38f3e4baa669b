/*
 * Builds card text by drawing words, grammatical number and notes from one seeded number sequence,
 * then encodes the whole text in a single step. Control runs from the file builder to a line
 * builder, which asks for a phrase and sometimes for an example sentence about it. All of them
 * take the same Random by reference, so the order and number of draws are part of the output: one
 * more draw, or one moved, changes the cards that follow. A failed encoding or write ends the
 * program.
 */
#include "card_file_generator.h"

#include "platform/text_file.h"

#include <QFile>
#include <QStringList>

#include <array>

namespace {

struct Noun {
    const char16_t *singular;
    // Picks the article, the adjective form and the gender label.
    bool feminine;
    const char16_t *gloss;
    const char16_t *reading;
};

// Both forms are singular; an adjective that doesn't change, such as "grande", has the same word
// twice.
struct Adjective {
    const char16_t *masculine;
    const char16_t *feminine;
    const char16_t *gloss;
    const char16_t *reading;
};

// Accented letters and ñ have no code page 932 form: learners leave the marks off.
const Noun nouns[] = {
    {u"perro", false, u"犬", u"いぬ"},
    {u"gato", false, u"猫", u"ねこ"},
    {u"caballo", false, u"馬", u"うま"},
    {u"vaca", true, u"雌牛", u"めうし"},
    {u"pajaro", false, u"鳥", u"とり"},
    {u"oveja", true, u"羊", u"ひつじ"},
    {u"cerdo", false, u"豚", u"ぶた"},
    {u"gallina", true, u"雌鶏", u"めんどり"},
    {u"raton", false, u"鼠", u"ねずみ"},
    {u"conejo", false, u"兎", u"うさぎ"},
    {u"tortuga", true, u"亀", u"かめ"},
    {u"oso", false, u"熊", u"くま"},
    {u"mariposa", true, u"蝶", u"ちょう"},
    {u"abeja", true, u"蜂", u"はち"},
    {u"lobo", false, u"狼", u"おおかみ"},
    {u"zorro", false, u"狐", u"きつね"},
    {u"mono", false, u"猿", u"さる"},
    {u"rana", true, u"蛙", u"かえる"},
    {u"serpiente", true, u"蛇", u"へび"},
    {u"toro", false, u"雄牛", u"おうし"},
    {u"pan", false, u"パン", u"ぱん"},
    {u"leche", true, u"牛乳", u"ぎゅうにゅう"},
    {u"carne", true, u"肉", u"にく"},
    {u"pescado", false, u"魚（食べ物）", u"さかな"},
    {u"huevo", false, u"卵", u"たまご"},
    {u"queso", false, u"チーズ", u"ちーず"},
    {u"manzana", true, u"林檎", u"りんご"},
    {u"naranja", true, u"オレンジ", u"おれんじ"},
    {u"fruta", true, u"果物", u"くだもの"},
    {u"verdura", true, u"野菜", u"やさい"},
    {u"sopa", true, u"スープ", u"すーぷ"},
    {u"sal", true, u"塩", u"しお"},
    {u"azucar", false, u"砂糖", u"さとう"},
    {u"cafe", false, u"コーヒー", u"こーひー"},
    {u"vino", false, u"ワイン", u"わいん"},
    {u"cerveza", true, u"ビール", u"びーる"},
    {u"tomate", false, u"トマト", u"とまと"},
    {u"patata", true, u"じゃがいも", u"じゃがいも"},
    {u"pollo", false, u"鶏肉", u"とりにく"},
    {u"casa", true, u"家", u"いえ"},
    {u"puerta", true, u"戸", u"と"},
    {u"ventana", true, u"窓", u"まど"},
    {u"mesa", true, u"机", u"つくえ"},
    {u"silla", true, u"椅子", u"いす"},
    {u"cama", true, u"寝台", u"しんだい"},
    {u"cocina", true, u"台所", u"だいどころ"},
    {u"bano", false, u"風呂場", u"ふろば"},
    {u"jardin", false, u"庭", u"にわ"},
    {u"llave", true, u"鍵", u"かぎ"},
    {u"libro", false, u"本", u"ほん"},
    {u"cuaderno", false, u"ノート", u"のーと"},
    {u"reloj", false, u"時計", u"とけい"},
    {u"espejo", false, u"鏡", u"かがみ"},
    {u"techo", false, u"屋根", u"やね"},
    {u"pared", true, u"壁", u"かべ"},
    {u"suelo", false, u"床", u"ゆか"},
    {u"lampara", true, u"電灯", u"でんとう"},
    {u"armario", false, u"箪笥", u"たんす"},
    {u"ciudad", true, u"都市", u"とし"},
    {u"calle", true, u"通り", u"とおり"},
    {u"tienda", true, u"店", u"みせ"},
    {u"mercado", false, u"市場", u"いちば"},
    {u"escuela", true, u"学校", u"がっこう"},
    {u"hospital", false, u"病院", u"びょういん"},
    {u"iglesia", true, u"教会", u"きょうかい"},
    {u"puente", false, u"橋", u"はし"},
    {u"estacion", true, u"駅", u"えき"},
    {u"tren", false, u"電車", u"でんしゃ"},
    {u"coche", false, u"車", u"くるま"},
    {u"avion", false, u"飛行機", u"ひこうき"},
    {u"barco", false, u"船", u"ふね"},
    {u"bicicleta", true, u"自転車", u"じてんしゃ"},
    {u"banco", false, u"銀行", u"ぎんこう"},
    {u"parque", false, u"公園", u"こうえん"},
    {u"plaza", true, u"広場", u"ひろば"},
    {u"museo", false, u"博物館", u"はくぶつかん"},
    {u"biblioteca", true, u"図書館", u"としょかん"},
    {u"oficina", true, u"事務所", u"じむしょ"},
    {u"sol", false, u"太陽", u"たいよう"},
    {u"luna", true, u"月", u"つき"},
    {u"estrella", true, u"星", u"ほし"},
    {u"cielo", false, u"空", u"そら"},
    {u"mar", false, u"海", u"うみ"},
    {u"rio", false, u"川", u"かわ"},
    {u"montana", true, u"山", u"やま"},
    {u"arbol", false, u"木", u"き"},
    {u"flor", true, u"花", u"はな"},
    {u"lluvia", true, u"雨", u"あめ"},
    {u"nieve", true, u"雪", u"ゆき"},
    {u"viento", false, u"風", u"かぜ"},
    {u"nube", true, u"雲", u"くも"},
    {u"piedra", true, u"石", u"いし"},
    {u"playa", true, u"浜辺", u"はまべ"},
    {u"bosque", false, u"森", u"もり"},
    {u"isla", true, u"島", u"しま"},
    {u"lago", false, u"湖", u"みずうみ"},
    {u"campo", false, u"畑", u"はたけ"},
    {u"tierra", true, u"土", u"つち"},
    {u"hombre", false, u"男", u"おとこ"},
    {u"mujer", true, u"女", u"おんな"},
    {u"nino", false, u"子ども", u"こども"},
    {u"padre", false, u"父", u"ちち"},
    {u"madre", true, u"母", u"はは"},
    {u"hermano", false, u"兄弟", u"きょうだい"},
    {u"hermana", true, u"姉妹", u"しまい"},
    {u"amigo", false, u"友達", u"ともだち"},
    {u"profesor", false, u"先生", u"せんせい"},
    {u"medico", false, u"医者", u"いしゃ"},
    {u"cabeza", true, u"頭", u"あたま"},
    {u"mano", true, u"手", u"て"},
    {u"pie", false, u"足", u"あし"},
    {u"ojo", false, u"目", u"め"},
    {u"boca", true, u"口", u"くち"},
    {u"corazon", false, u"心臓", u"しんぞう"},
    {u"diente", false, u"歯", u"は"},
    {u"pelo", false, u"髪", u"かみ"},
    {u"cara", true, u"顔", u"かお"},
    {u"dia", false, u"日", u"ひ"},
    {u"noche", true, u"夜", u"よる"},
    {u"manana", true, u"朝", u"あさ"},
    {u"semana", true, u"週", u"しゅう"},
    {u"mes", false, u"月（暦）", u"つき"},
    {u"hora", true, u"時間", u"じかん"},
    {u"tiempo", false, u"天気", u"てんき"},
    {u"dinero", false, u"お金", u"おかね"},
    {u"trabajo", false, u"仕事", u"しごと"},
    {u"carta", true, u"手紙", u"てがみ"},
    {u"papel", false, u"紙", u"かみ"},
    {u"ropa", true, u"服", u"ふく"},
    {u"zapato", false, u"靴", u"くつ"},
    {u"sombrero", false, u"帽子", u"ぼうし"},
    {u"camisa", true, u"シャツ", u"しゃつ"},
    {u"musica", true, u"音楽", u"おんがく"},
    {u"pelicula", true, u"映画", u"えいが"},
    {u"juego", false, u"遊び", u"あそび"},
    {u"pregunta", true, u"質問", u"しつもん"},
};

// Entries are picked by a draw modulo the table's size, so adding, removing or reordering them
// changes the file that a seed gives. The same holds for the nouns.
const Adjective adjectives[] = {
    {u"negro", u"negra", u"黒い", u"くろい"},
    {u"blanco", u"blanca", u"白い", u"しろい"},
    {u"rojo", u"roja", u"赤い", u"あかい"},
    {u"grande", u"grande", u"大きい", u"おおきい"},
    {u"pequeno", u"pequena", u"小さい", u"ちいさい"},
    {u"nuevo", u"nueva", u"新しい", u"あたらしい"},
    {u"viejo", u"vieja", u"古い", u"ふるい"},
    {u"bonito", u"bonita", u"きれいな", u"きれいな"},
    {u"alto", u"alta", u"高い", u"たかい"},
    {u"largo", u"larga", u"長い", u"ながい"},
    {u"corto", u"corta", u"短い", u"みじかい"},
    {u"barato", u"barata", u"安い", u"やすい"},
    {u"azul", u"azul", u"青い", u"あおい"},
    {u"verde", u"verde", u"緑の", u"みどりの"},
    {u"sucio", u"sucia", u"汚い", u"きたない"},
    {u"rapido", u"rapida", u"速い", u"はやい"},
    {u"lento", u"lenta", u"遅い", u"おそい"},
    {u"frio", u"fria", u"冷たい", u"つめたい"},
    {u"dulce", u"dulce", u"甘い", u"あまい"},
    {u"famoso", u"famosa", u"有名な", u"ゆうめいな"},
};

// A small generator of our own, so that every platform gives the same file for a seed.
class Random {
public:
    // Unsigned arithmetic wraps at 32 bits, and the odd multiplier takes different seeds to
    // different states. Adding one lets seed 0 start from state 1: from state 0 the shifts below
    // would give nothing but zeros.
    explicit Random(std::uint32_t seed) : state(seed * 2654435761u + 1u) {}
    // Three xorshift steps, each of which can be undone, so a state other than zero never becomes
    // zero. From state 1 the first step gives 8193, the second leaves it, and the third gives
    // 270369.
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // A number from 0 to n - 1; n must be above zero. The remainder is taken unsigned, so a draw
    // with its top bit set can't give a negative index.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }

private:
    std::uint32_t state;
};

// Looks at the last letter only, so the word must not be empty: "gato" gives "gatos", "pan" gives
// "panes". Plain vowels are enough because the tables carry no accents.
QString plural(const QString &word) {
    const QChar last = word.back();
    return word + QString::fromUtf16(QStringView(u"aeiou").contains(last) ? u"s" : u"es");
}

// Works on its own copy, so the caller's phrase keeps its small letter. The text must not be
// empty.
QString capitalised(QString text) {
    text[0] = text[0].toUpper();
    return text;
}

struct Phrase {
    QString spanish;  // with its article
    QString unmarked; // the same phrase in the other number, for the note
    QString gender;
    QString gloss;
    QString reading;
    // The number of `spanish`; `unmarked` has the opposite one.
    bool plural = false;
};

// Draws the noun, the number and whether there is an adjective, in that order, and an adjective
// only when one is wanted: three or four draws a phrase.
Phrase phrase(Random &random) {
    const Noun &noun = nouns[random.below(static_cast<int>(std::size(nouns)))];
    const bool many = random.below(5) == 0;
    const bool described = random.below(3) == 0;
    QString singular = QString::fromUtf16(noun.singular);
    QString gloss = QString::fromUtf16(noun.gloss);
    QString reading = QString::fromUtf16(noun.reading);
    QString pluralForm = plural(singular);
    if (described) {
        const Adjective &adjective =
            adjectives[random.below(static_cast<int>(std::size(adjectives)))];
        const QString form =
            QString::fromUtf16(noun.feminine ? adjective.feminine : adjective.masculine);
        singular += u' ' + form;
        // Noun and adjective are each made plural by themselves, since both must agree: "casa
        // blanca" becomes "casas blancas".
        pluralForm += u' ' + plural(form);
        // Japanese puts the adjective before the noun, so gloss and reading grow at the front
        // while the Spanish grows at the end.
        gloss = QString::fromUtf16(adjective.gloss) + gloss;
        reading = QString::fromUtf16(adjective.reading) + reading;
    }
    // Both numbers are built whichever was drawn, because the note quotes the one that the card
    // doesn't show.
    const QString one = QString::fromUtf16(noun.feminine ? u"la " : u"el ") + singular;
    const QString more = QString::fromUtf16(noun.feminine ? u"las " : u"los ") + pluralForm;
    Phrase result;
    result.plural = many;
    result.spanish = many ? more : one;
    result.unmarked = many ? one : more;
    result.gender = noun.feminine ? QStringLiteral("女性名詞") : QStringLiteral("男性名詞");
    if (many)
        result.gender += QStringLiteral("・複数");
    // Only the gloss tells the learner that a plural is asked for; the reading stays the same.
    result.gloss = many ? gloss + QStringLiteral("（複数）") : gloss;
    result.reading = reading;
    return result;
}

// An example sentence and its translation.
QStringList example(const Phrase &p, Random &random) {
    // Each sentence and translation becomes a field of its own, so none of these patterns may
    // contain an ASCII comma.
    switch (random.below(3)) {
    case 0:
        return {QStringLiteral("Veo ") + p.spanish + QStringLiteral(" desde aqui."),
                QStringLiteral("ここから") + p.gloss + QStringLiteral("が見える。")};
    case 1:
        return {QStringLiteral("Busco ") + p.spanish + u'.',
                p.gloss + QStringLiteral("を探している。")};
    default:
        // The phrase opens the sentence here, hence the capital, and the verb follows its number.
        return {capitalised(p.spanish) +
                    QString::fromUtf16(p.plural ? u" estan aqui." : u" esta aqui."),
                p.gloss + QStringLiteral("はここにある。")};
    }
}

QString cardLine(Random &random) {
    const Phrase p = phrase(random);
    QStringList fields{p.spanish, p.gender, p.gloss, p.reading};
    const QString numberNote =
        (p.plural ? QStringLiteral("単数形は ") : QStringLiteral("複数形は ")) + p.unmarked;
    // Of 20 rolls, 7 give no note, 6 the other number, 5 an example and its translation, and 2 all
    // three, so a line has four to seven fields.
    const int roll = random.below(20);
    if (roll < 7) {
        // no notes
    } else if (roll < 13) {
        fields << numberNote;
    } else if (roll < 18) {
        fields << example(p, random);
    } else {
        fields << numberNote << example(p, random);
    }
    // Nothing is quoted or escaped: a comma inside a word or gloss would shift the fields after
    // it.
    return fields.join(u',');
}

} // namespace

QByteArray generateCardFile(const CardFileShape &shape) {
    Random random(shape.seed);
    QStringList lines{QStringLiteral("# スペイン語の単語カード"),
                      QStringLiteral("# 質問１,質問２,答え１,答え２,備考…"), QString()};
    // Zero or fewer groups count as one, which also keeps the divisions below valid.
    const int groups = std::max(shape.groups, 1);
    for (int g = 0; g < groups; ++g) {
        lines << QStringLiteral("<グループ>,第%1課").arg(g + 1);
        // Each group ends where the next begins, so no card is lost or made twice: 1500 cards in
        // 16 groups give 0 to 93, 93 to 187 and so on up to 1500. The product is taken in 64 bits
        // so that large counts don't overflow.
        const int first = static_cast<int>(static_cast<long long>(shape.cards) * g / groups);
        const int end = static_cast<int>(static_cast<long long>(shape.cards) * (g + 1) / groups);
        // The sequence runs on across groups, so changing only the group count moves the group
        // lines but leaves the cards and their order alone.
        for (int c = first; c < end; ++c)
            lines << cardLine(random);
        lines << QString();
    }
    const std::optional<QByteArray> bytes = cp932::encode(lines.join(QStringLiteral("\r\n")));
    if (!bytes)
        qFatal("generated card text has no code page 932 form");
    // The join puts line ends only between lines, so the last, empty one gets its own here.
    return *bytes + "\r\n";
}

void writeBenchFile(const QString &path, const QByteArray &bytes) {
    QFile file(path);
    // QFile buffers what it is given, so a full disk may show only at the flush; a short write
    // counts as a failure too.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}
