#pragma once

#include "settings/view_settings_format.h"

#include <map>
#include <set>
#include <utility>
#include <vector>

// A side of a card: its record index, then questionSide or answerSide.
using MarkPlace = std::pair<int, int>;
// The marks of a deck or a file by place; a place with no entry is unset.
using MarkMap = std::map<MarkPlace, int>;

// The marks a view file's lines leave, read in order as the window reads them: a later line
// for the same place wins, and an unset one takes the mark away.
MarkMap marksOfLines(const std::vector<ViewLine> &lines);

// The marks a save writes when the view file on disk was written by another run since this
// run last read or wrote it: this run's on every side it set since then (an unset one too),
// the file's on every other side. Two runs that mark different cards keep both.
MarkMap mergeMarks(const MarkMap &ours, const std::set<MarkPlace> &setHere, const MarkMap &theirs);
