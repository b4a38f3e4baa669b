#include "session/study_session.h"

#include <algorithm>
#include <utility>

StudySession::StudySession(CardDeck deck) : deck_(std::move(deck)) {}

int &StudySession::savedRowOf(int groupEntry) {
    // The selector always has an entry selected once it is filled; before that, slot 0.
    return state_.savedRow[static_cast<size_t>(std::max(groupEntry, 0))];
}

int StudySession::rememberedRow(int groupEntry, int rowCount) {
    const int remembered = savedRowOf(groupEntry);
    return remembered < rowCount ? remembered : 0;
}
