#pragma once

#include <QString>

#include <benchmark/benchmark.h>

// The floor of any reader of our files: the bytes read, decoded by iconv in one call, cut at
// line ends and commas into views, with no allocation for a line or a field.
void iconvAndSplit(benchmark::State &state, const QString &path);

// glibc's iconv alone over the bytes of a code page 932 file, in one call: what the program's
// decoder is measured against.
void iconvDecode(benchmark::State &state, const QByteArray &bytes);

// The code page 932 decoder as it was before its blocks of 32 bytes, on the same bytes, with
// or without the separators of the text.
void previousTableDecode(benchmark::State &state, const QByteArray &bytes, bool withSeparators);

// The card file reader as it was before decoding went through a table (iconv, a line reader and
// a search for each comma), with the rest of LoadCardData: what the program's reading is
// measured against.
void previousLoad(benchmark::State &state, const QString &path);
