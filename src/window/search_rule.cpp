#include "window/search_rule.h"

namespace {
// Only these lower-case articles, each with exactly one space, are skipped.
qsizetype articleLength(QStringView question) {
    if (question.startsWith(u"el ") || question.startsWith(u"la "))
        return 3;
    if (question.startsWith(u"los ") || question.startsWith(u"las "))
        return 4;
    return 0;
}
} // namespace

bool MatchesSearchKey(QStringView question, QStringView answer, QStringView key) {
    return question.sliced(articleLength(question)).startsWith(key, Qt::CaseSensitive) ||
           answer.startsWith(key, Qt::CaseSensitive);
}
