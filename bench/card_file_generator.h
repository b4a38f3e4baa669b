#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What a generated card file looks like: a learner's Spanish vocabulary, glossed in Japanese.
struct CardFileShape {
    int cards = 1500;
    int groups = 16;
    std::uint32_t seed = 1;
};

// A card file as a user keeps one: a comment header, group lines spread evenly, and cards of
// an article and a noun (sometimes an adjective, sometimes plural) in the first field, its
// gender in the second, a Japanese gloss and its kana reading in the answer fields, and zero
// to three notes. Code page 932 with CR LF; the same shape and seed give the same bytes.
QByteArray generateCardFile(const CardFileShape &shape);

// Writes bytes to a file; stops the program when that fails, since no figure means anything
// without its input.
void writeBenchFile(const QString &path, const QByteArray &bytes);
