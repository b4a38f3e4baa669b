#pragma once

#include <QStringView>

// A card matches when its question, behind a leading "el ", "la ", "los " or "las ", or
// its answer begins with the key. The key must not be empty.
bool MatchesSearchKey(QStringView question, QStringView answer, QStringView key);
