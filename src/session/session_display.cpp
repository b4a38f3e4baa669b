/*
 * Decides what the display and the caption show for the card under the cursor. Both go by
 * state_.questionShown, which showCard flips, so a caption asked for after a showing describes the
 * text then on show.
 */
#include "session/study_session.h"

#include <algorithm>

CardOnShow StudySession::showCard(ListCursor cursor, int record) {
    // The hidden record column is no side of a card.
    cursor.column = std::min(cursor.column, 1);
    // This comparison has to come before the place is remembered below, or a move would go
    // unnoticed and the new card could open with its answer.
    if (cursor.row != savedRowOf(cursor.groupEntry) || cursor.column != state_.savedColumn)
        state_.questionShown = false;
    const bool fullCard = state_.questionShown;
    const int side = sideOfColumn(cursor.column);
    QStringList lines = cardDisplayLines(deck_.card(record), side, fullCard);
    for (QString &line : lines)
        line = cappedText(line, longestShownField);
    state_.questionShown = !fullCard;
    // The start-up's own showing remembers nothing: the file's rows stand until then.
    if (state_.startupDone) {
        savedRowOf(cursor.groupEntry) = cursor.row;
        state_.savedColumn = cursor.column;
    }
    return {.column = cursor.column, .side = side, .fullCard = fullCard, .text = lines.join(u'\n')};
}

QString StudySession::caption(const CaptionContext &context, std::optional<int> record,
                              int column) const {
    if (!record)
        return windowTitleText(captionText(nullptr, questionSide, false, context));
    const CardRecord &card = deck_.card(*record);
    const int side = sideOfColumn(column);
    CaptionContext withState = context;
    // The name follows the mark of the side shown, since each side has its own.
    withState.stateName = deck_.checkStateName(card.markOf(side));
    return windowTitleText(captionText(&card, side, !state_.questionShown, withState));
}
