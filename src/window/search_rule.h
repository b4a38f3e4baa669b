#pragma once

#include <QStringView>

// Inline: a search runs this for every card of the deck.
namespace search_rule_detail {

// Only "el ", "la ", "los " and "las ", lower case, each with exactly one space, are skipped.
inline qsizetype articleLength(QStringView q) {
    if (q.size() < 3 || (q[0] != u'e' && q[0] != u'l'))
        return 0;
    if (q[2] == u' ' && ((q[0] == u'e' && q[1] == u'l') || (q[0] == u'l' && q[1] == u'a')))
        return 3;
    if (q.size() >= 4 && q[0] == u'l' && (q[1] == u'o' || q[1] == u'a') && q[2] == u's' &&
        q[3] == u' ')
        return 4;
    return 0;
}

// Exact comparison of character codes; most cards differ at the first character.
inline bool beginsWith(QStringView text, QStringView key) {
    if (text.size() < key.size())
        return false;
    const QChar *t = text.data();
    const QChar *k = key.data();
    for (qsizetype i = 0; i < key.size(); ++i)
        if (t[i] != k[i])
            return false;
    return true;
}

} // namespace search_rule_detail

// A card matches when its question, behind a leading "el ", "la ", "los " or "las ", or
// its answer begins with the key. The key must not be empty.
inline bool MatchesSearchKey(QStringView question, QStringView answer, QStringView key) {
    using namespace search_rule_detail;
    return beginsWith(question.sliced(articleLength(question)), key) || beginsWith(answer, key);
}
