#pragma once

#include "deck/card_deck.h"
#include "platform/text_file.h"

#include <QStringView>

#include <optional>

enum class CardFileError {
    InputError, // unreadable file, unusable name, too many groups or cards
    NoData,     // no card, or a group without a name
};

QString cardFileErrorMessage(CardFileError error);

// The caption's short name of a card file: the file name less its last four characters.
std::optional<QString> cardFileTitle(const QString &path);

// Fills the cards, the file's groups and `fileTitle` from `dataFileName`, reading at most
// `dataMax` cards (always at least one).
std::optional<CardFileError> ReadCardFile(CardDeck &deck);

// The part of the reading that works on the decoded text, which the deck keeps.
std::optional<CardFileError> readCardText(QString text, CardDeck &deck);
// The same with the text's marks already found: the lines and fields are read from them.
std::optional<CardFileError> readMarkedCardText(QString text, const TextMarks &marks,
                                                CardDeck &deck);
