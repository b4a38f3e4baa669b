/*
 * Maps a step filter entry's text to where steps may stop.
 */
#include "window/step_rule.h"

#include "deck/load_card_data.h"

StepFilter stepFilterOf(const QString &entry) {
    const int mark = markOfEntry(entry);
    return {.moves = mark >= 0 || entry == allFilterEntryName, .wantedMark = mark};
}
