#pragma once

#include <utility>

// How the list answers a list that came out empty. Quiet: no message and no question, entry
// 0 is selected instead; the window's own rebuilds run quiet. Normal: the empty result is
// told and the previous entry selected again, and the search asks for its key. 2 or more:
// an empty result is being answered already, and a second one falls back to entry 0.
inline constexpr int quietListMode = 0;
inline constexpr int normalListMode = 1;
inline constexpr int afterEmptyResultListMode = 2;

enum class EmptyListAnswer { fallBackToEntryZero, tellAndReturnToPrevious };

inline bool asksSearchKey(int mode) { return mode == normalListMode; }

inline EmptyListAnswer answerToEmptyGroupList(int mode) {
    return mode == normalListMode ? EmptyListAnswer::tellAndReturnToPrevious
                                  : EmptyListAnswer::fallBackToEntryZero;
}

inline EmptyListAnswer answerToEmptySearchList(int mode) {
    return mode == quietListMode ? EmptyListAnswer::fallBackToEntryZero
                                 : EmptyListAnswer::tellAndReturnToPrevious;
}

// While an empty group list is answered, the lists built meanwhile count one empty result
// more; a quiet rebuild stays quiet.
inline int modeAnsweringEmptyGroupList(int mode) {
    return mode == quietListMode ? quietListMode : mode + 1;
}

// Holds the list mode at `during` for its own life and then gives back the one it found, also
// when what runs inside rebuilds the list again.
class ListModeScope {
public:
    ListModeScope(int &mode, int during) : mode(mode), previous(std::exchange(mode, during)) {}
    ~ListModeScope() { mode = previous; }
    ListModeScope(const ListModeScope &) = delete;
    ListModeScope &operator=(const ListModeScope &) = delete;

private:
    int &mode;
    const int previous;
};

// A rebuild of the list that tells nothing and asks nothing.
class QuietRebuild : public ListModeScope {
public:
    explicit QuietRebuild(int &mode) : ListModeScope(mode, quietListMode) {}
};
