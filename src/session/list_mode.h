#pragma once

#include <utility>

// How the list answers a list that came out empty. Quiet: no message and no question, entry
// 0 is selected instead; the window's own rebuilds run quiet. Normal: the empty result is
// told and the previous entry selected again, and the search asks for its key. After an
// empty result (and each value beyond it, one more for each empty result answered inside
// another): an empty result is being answered already, and a second one falls back to entry 0.
enum class ListMode : int { quiet = 0, normal = 1, afterEmptyResult = 2 };

// The mode while `count` empty results (1 or more) are being answered, one inside the other.
constexpr ListMode afterEmptyResults(int count) {
    return static_cast<ListMode>(static_cast<int>(ListMode::normal) + count);
}

enum class EmptyListAnswer { fallBackToEntryZero, tellAndReturnToPrevious };

inline bool asksSearchKey(ListMode mode) { return mode == ListMode::normal; }

inline EmptyListAnswer answerToEmptyGroupList(ListMode mode) {
    return mode == ListMode::normal ? EmptyListAnswer::tellAndReturnToPrevious
                                    : EmptyListAnswer::fallBackToEntryZero;
}

inline EmptyListAnswer answerToEmptySearchList(ListMode mode) {
    return mode == ListMode::quiet ? EmptyListAnswer::fallBackToEntryZero
                                   : EmptyListAnswer::tellAndReturnToPrevious;
}

// While an empty group list is answered, the lists built meanwhile count one empty result
// more; a quiet rebuild stays quiet.
inline ListMode modeAnsweringEmptyGroupList(ListMode mode) {
    return mode == ListMode::quiet ? ListMode::quiet
                                   : static_cast<ListMode>(static_cast<int>(mode) + 1);
}

// Holds the list mode at `during` for its own life and then gives back the one it found, also
// when what runs inside rebuilds the list again.
class ListModeScope {
public:
    ListModeScope(ListMode &mode, ListMode during)
        : mode(mode), previous(std::exchange(mode, during)) {}
    ~ListModeScope() { mode = previous; }
    ListModeScope(const ListModeScope &) = delete;
    ListModeScope &operator=(const ListModeScope &) = delete;

private:
    ListMode &mode;
    const ListMode previous;
};

// A rebuild of the list that tells nothing and asks nothing.
class QuietRebuild : public ListModeScope {
public:
    explicit QuietRebuild(ListMode &mode) : ListModeScope(mode, ListMode::quiet) {}
};
