/*
 * Gathers what a save writes about the window, list and marks into one ViewSettings value. What
 * the session holds comes from deck_, state_ and unplacedMarks_; the caller supplies the rest in
 * WindowSeen. The session itself is left unchanged.
 */
#include "session/study_session.h"

ViewSettings StudySession::viewToSave(const WindowSeen &seen) const {
    const TwipsGeometry &normal = state_.restoreGeometry;
    // The geometry in `normal` is given by position, so height, width, top and left must stay in
    // the order SavedGeometry declares them.
    const SavedWindow window =
        savedWindow({.stateRead = state_.windowStateRead,
                     .reportedState = seen.reportedState,
                     .maximisedReported = seen.maximisedReported,
                     .outer = seen.outer,
                     .normal = {normal.height, normal.width, normal.top, normal.left},
                     .positionKnown = seen.positionKnown,
                     .topRead = state_.topRead,
                     .leftRead = state_.leftRead});
    ViewSettings settings;
    settings.windowHeight = window.geometry.height;
    settings.windowWidth = window.geometry.width;
    settings.windowTop = window.geometry.top;
    settings.windowLeft = window.geometry.left;
    settings.unsetColour = deck_.unsetColour;
    settings.check1Colour = deck_.check1Colour;
    settings.check2Colour = deck_.check2Colour;
    settings.searchKey = state_.searchKey;
    settings.windowState = static_cast<int>(window.state);
    // An empty list has no current column: the remembered one stands for it.
    settings.listColumn = seen.currentColumn >= 0 ? seen.currentColumn : state_.savedColumn;
    settings.sortOrder = static_cast<int>(state_.sortOrder);
    settings.groupSelectorIndex = seen.groupSelectorIndex;
    settings.stepFilterIndex = seen.stepFilterIndex;
    settings.savedRow = state_.savedRow;
    // The last index is included. A side whose mark is 0 gets no entry: with both sides of card 0
    // and one side of card 2 marked, three entries are written, those of card 0 first.
    for (int card = 0; card <= deck_.lastRecordIndex(); ++card)
        for (int side : {questionSide, answerSide})
            if (const int mark = deck_.markOf(card, side))
                settings.checkMarks.push_back({card, side, mark});
    // In order of card and side, and all beyond the deck's cards: the order stays increasing.
    for (const auto &[place, mark] : unplacedMarks_)
        settings.checkMarks.push_back({place.first, place.second, mark});
    return settings;
}
