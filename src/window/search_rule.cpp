#include "window/search_rule.h"

#include <cstring>

namespace {
// Only "el ", "la ", "los " and "las ", lower case, each with exactly one space, are skipped.
qsizetype articleLength(QStringView q) {
    if (q.size() < 3 || (q[0] != u'e' && q[0] != u'l'))
        return 0;
    if (q[2] == u' ' && ((q[0] == u'e' && q[1] == u'l') || (q[0] == u'l' && q[1] == u'a')))
        return 3;
    if (q.size() >= 4 && q[0] == u'l' && (q[1] == u'o' || q[1] == u'a') && q[2] == u's' &&
        q[3] == u' ')
        return 4;
    return 0;
}

// Exact comparison of character codes; this runs for every card of a search.
bool beginsWith(QStringView text, QStringView key) {
    return text.size() >= key.size() &&
           std::memcmp(text.data(), key.data(), static_cast<size_t>(key.size()) * sizeof(QChar)) ==
               0;
}
} // namespace

bool MatchesSearchKey(QStringView question, QStringView answer, QStringView key) {
    return beginsWith(question.sliced(articleLength(question)), key) || beginsWith(answer, key);
}
