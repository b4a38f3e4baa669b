#pragma once

#include "deck/card_deck.h"

#include <QString>
#include <QStringList>

// The side a list column asks from: column 0 the question side, any other the answer side.
inline int sideOfColumn(int column) { return column == 0 ? questionSide : answerSide; }

// The display's lines: an empty first line, the asked side's two fields and, for the full
// card, an empty line, the other side's fields and, when there are notes, an empty line
// followed by one note a line.
QStringList cardDisplayLines(const CardRecord &card, int side, bool fullCard);

// What the caption shows besides the card's fields.
struct CaptionContext {
    int row = 0; // counted from 0
    int rowCount = 0;
    QString groupEntry;
    QString stateName; // of the shown side
    QString stepFilter;
    QString fileTitle;
};

// The main window's title for the card on show, or for an empty list when there is none.
QString captionText(const CardRecord *card, int side, bool fullCard, const CaptionContext &context);

// The first `limit` characters of a text, then "…" when there were more; a pair of
// surrogates is never cut in two.
QString cappedText(const QString &text, qsizetype limit);

// The most of one field the display shows, some fifty pages: a field of millions of
// characters would take the text layout seconds at every display action.
inline constexpr qsizetype longestShownField = 100000;

// The longest caption handed to the window system: far more than any title bar shows, and far
// less than the window system takes in one request.
inline constexpr qsizetype longestWindowTitle = 4000;

// The caption as the window system is handed it: capped at longestWindowTitle; a NUL, which
// would end the title there, and every other control character as a space; and each "[*]"
// doubled, since the toolkit reads a single one as the place of the window's modified mark
// and shows "[*][*]" as "[*]".
QString windowTitleText(const QString &caption);
