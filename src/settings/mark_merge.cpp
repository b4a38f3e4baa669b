/*
 * Replays a view file's check lines into a map of marks, and joins two such maps side by side for
 * a save.
 */
#include "settings/mark_merge.h"

MarkMap marksOfLines(const std::vector<ViewLine> &lines) {
    MarkMap marks;
    for (const ViewLine &line : lines) {
        if (line.kind != ViewLine::Kind::Value || line.key != ViewKey::Check)
            continue;
        if (line.state != 0)
            marks[{line.card, line.side}] = line.state;
        else
            marks.erase({line.card, line.side});
    }
    return marks;
}

MarkMap mergeMarks(const MarkMap &ours, const std::set<MarkPlace> &setHere, const MarkMap &theirs) {
    MarkMap merged;
    for (const auto &[place, mark] : theirs)
        if (!setHere.contains(place))
            merged.emplace(place, mark);
    // A side in `setHere` with no entry in `ours` was unset here: it gets none in the result, so
    // the file's mark goes too.
    for (const MarkPlace &place : setHere)
        if (const auto own = ours.find(place); own != ours.end())
            merged.emplace(place, own->second);
    return merged;
}
