#pragma once

#include "deck/card_deck.h"
#include "platform/text_file.h"

#include <QStringView>

#include <optional>

enum class CardFileError {
    InputError, // unreadable file, unusable name, too many groups or cards
    NoData,     // no card, or a group without a name
    TooLarge,   // more bytes than a card file may have
};

// A card file is typed by hand: one this large is none, and the cards' field offsets are
// 32-bit.
inline constexpr qint64 largestCardFile = qint64{256} * 1024 * 1024;

// The message of an error in reading the card file `path`.
QString cardFileErrorMessage(CardFileError error, const QString &path);

// The caption's short name of a card file: the file name less its last four characters. A
// name that is no UTF-8 is read as code page 932.
std::optional<QString> cardFileTitle(const QString &path);

// Fills the cards, the file's groups and `fileTitle` from `dataFileName`, reading at most
// `dataMax` cards (always at least one).
std::optional<CardFileError> ReadCardFile(CardDeck &deck);

// The part of the reading that works on the decoded text, which the deck keeps. It walks the
// text's lines and searches their commas, which takes no memory beside the text.
std::optional<CardFileError> readCardText(QString text, CardDeck &deck);
// The same with the text's separators already found: the lines and fields are read from them.
std::optional<CardFileError> readSeparatedCardText(QString text, const TextSeparators &separators,
                                                   CardDeck &deck);
