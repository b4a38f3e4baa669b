#pragma once

#include "deck/card_file_reader.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

// The card file reader as it was before decoding went through a table: iconv for code page 932,
// then a line reader, and a search for each comma. The program's reader must give the same
// decks; the benchmarks measure it against this.

// Code page 932 as that reader decoded it: lines of ASCII copied, the rest through iconv.
QString previousDecode(QByteArrayView bytes);

// The cards and groups of a decoded text.
std::optional<CardFileError> previousReadCardText(QString text, CardDeck &deck);

// The whole reading of `dataFileName`, telling UTF-8 from code page 932 as that reader did.
std::optional<CardFileError> previousReadCardFile(CardDeck &deck);
