#pragma once

#include <QString>

#include <benchmark/benchmark.h>

// The floor of any reader of our files: the bytes read, decoded by iconv in one call, cut at
// line ends and commas into views, with no allocation for a line or a field.
void iconvAndSplit(benchmark::State &state, const QString &path);
