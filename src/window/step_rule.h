#pragma once

#include <QString>

// Where a step of the step filter `entry` may stop: at any row for "全て", at a row whose
// stepped side is in the entry's check state for a marked-only entry; any other entry leaves
// the cursor where it is.
struct StepFilter {
    bool moves = false;
    int wantedMark = -1; // -1: any row
};
StepFilter stepFilterOf(const QString &entry);

// The row a step in `direction` (1 forward, -1 backward) from `row` stops at among `rowCount`
// rows, going round past either end; `markOfRow(r)` is row r's mark on the stepped side. One
// round at most: with no other row in the wanted state the step ends where it began.
template <typename MarkOfRow>
int rowAfterStep(const StepFilter &filter, int row, int direction, int rowCount,
                 MarkOfRow markOfRow) {
    if (!filter.moves)
        return row;
    const auto next = [rowCount, direction](int r) {
        return (r + direction + rowCount) % rowCount;
    };
    if (filter.wantedMark < 0)
        return next(row);
    for (int i = 0; i < rowCount; ++i) {
        row = next(row);
        if (markOfRow(row) == filter.wantedMark)
            break;
    }
    return row;
}
