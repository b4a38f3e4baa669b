/*
 * Builds the texts for a card: the display's lines, the window caption and its form for the title
 * bar. The asked side is settled in sidesOf, so the lines and the caption put the same fields
 * first. windowTitleText works on a finished caption and shortens it through cappedText.
 */
#include "window/card_text.h"

namespace {
struct Sides {
    QString shown1;
    QString shown2;
    QString other1;
    QString other2;
};

// Any side other than questionSide puts the answer fields first.
Sides sidesOf(const CardRecord &card, int side) {
    if (side == questionSide)
        return {card.question1(), card.question2(), card.answer1(), card.answer2()};
    return {card.answer1(), card.answer2(), card.question1(), card.question2()};
}
} // namespace

QStringList cardDisplayLines(const CardRecord &card, int side, bool fullCard) {
    const Sides sides = sidesOf(card, side);
    QStringList lines{QString(), sides.shown1, sides.shown2};
    if (!fullCard)
        return lines;
    lines << QString() << sides.other1 << sides.other2;
    if (card.noteCount() > 0) {
        lines << QString();
        for (int i = 0; i < card.noteCount(); ++i)
            lines << card.note(i);
    }
    return lines;
}

QString captionText(const CardRecord *card, int side, bool fullCard,
                    const CaptionContext &context) {
    QString caption;
    if (card) {
        const Sides sides = sidesOf(*card, side);
        caption = sides.shown1 + u' ' + sides.shown2;
        if (fullCard)
            caption += u' ' + sides.other1 + u' ' + sides.other2;
        caption += QStringLiteral("  (");
    } else {
        caption = QStringLiteral("(");
    }
    // Row 0 of 12 reads "(1/12)"; row -1 of an empty list reads "(0/0)".
    caption += QString::number(context.row + 1) + u'/' + QString::number(context.rowCount) + u')';
    caption += QStringLiteral(" [") + context.groupEntry + u']';
    if (card)
        caption += QStringLiteral(" [") + context.stateName + u']';
    caption += QStringLiteral(" [") + context.stepFilter + QStringLiteral("] ") +
               context.fileTitle + QStringLiteral("　ミポラ");
    return caption;
}

QString cappedText(const QString &text, qsizetype limit) {
    if (text.size() <= limit)
        return text;
    qsizetype kept = limit;
    // With a limit of 5 and a high surrogate as the fifth unit, 4 units are kept; the check on
    // kept stops a limit of 0 from reading before the text.
    if (kept > 0 && text[kept - 1].isHighSurrogate())
        --kept;
    return text.first(kept) + u'…';
}

QString windowTitleText(const QString &caption) {
    // The cut comes before the doubling, or it could split a "[*][*]" and leave a lone "[*]".
    QString title = cappedText(caption, longestWindowTitle);
    for (QChar &c : title)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return title.replace(QStringLiteral("[*]"), QStringLiteral("[*][*]"));
}
