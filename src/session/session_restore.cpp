#include "session/study_session.h"

#include "deck/load_card_data.h"

#include <algorithm>

namespace {
// Font sizes beyond this are more than any screen shows and more than the toolkit takes.
constexpr int largestFontSize = 500;
// A family name is short; a longer one names no font, and the font library searched every
// font for it at each layout (seconds a key for a name of 300,000 characters).
constexpr qsizetype longestFontName = 256;

// Takes one part of a font as a line gives it. A name no font can have is dropped, so that
// the font keeps the name it had, which a save writes back.
void takeFontPart(std::optional<FontRead> &font, const ViewLine &line) {
    const bool name = line.key == ViewKey::TextFontName || line.key == ViewKey::ListFontName;
    if (name && line.text.size() > longestFontName)
        return;
    FontRead &read = font ? *font : font.emplace();
    switch (line.key) {
    case ViewKey::TextFontBold:
    case ViewKey::ListFontBold:
        read.bold = line.flag;
        break;
    case ViewKey::TextFontItalic:
    case ViewKey::ListFontItalic:
        read.italic = line.flag;
        break;
    case ViewKey::TextFontName:
    case ViewKey::ListFontName:
        read.name = line.text;
        break;
    default:
        read.pointSize = std::min(line.number, largestFontSize);
        break;
    }
}

void resetMarks(CardDeck &deck) {
    for (CardRecord &card : deck.cards)
        card.checkState = {Unset, Unset};
}
} // namespace

void StudySession::resetView() {
    setDefaultListColours(deck_);
    state_.searchKey.clear();
    state_.savedColumn = 0;
    state_.sortOrder = SortOrder::readOrder;
    state_.savedRow.assign(deck_.GroupTable.size(), 0);
    resetMarks(deck_);
}

void StudySession::takeViewLine(const ViewLine &line, SelectorIndexes &indexes) {
    const std::int32_t number = line.number;
    switch (line.key) {
    case ViewKey::WindowLeft:
        state_.leftRead = number;
        break;
    case ViewKey::WindowTop:
        state_.topRead = number;
        break;
    case ViewKey::TextBackColour:
        lookRead_.textBackColour = number;
        break;
    case ViewKey::TextForeColour:
        lookRead_.textForeColour = number;
        break;
    case ViewKey::TextFontBold:
    case ViewKey::TextFontItalic:
    case ViewKey::TextFontName:
    case ViewKey::TextFontSize:
        takeFontPart(lookRead_.textFont, line);
        break;
    case ViewKey::ListFontBold:
    case ViewKey::ListFontItalic:
    case ViewKey::ListFontName:
    case ViewKey::ListFontSize:
        takeFontPart(lookRead_.listFont, line);
        break;
    case ViewKey::UnsetColour:
        deck_.unsetColour = number;
        break;
    case ViewKey::Check1Colour:
        deck_.check1Colour = number;
        break;
    case ViewKey::Check2Colour:
        deck_.check2Colour = number;
        break;
    case ViewKey::SearchKey:
        state_.searchKey = line.text;
        break;
    case ViewKey::WindowState:
        state_.windowStateRead = static_cast<WindowShowState>(number);
        lookRead_.windowState = state_.windowStateRead;
        break;
    case ViewKey::ListColumn:
        // The hidden record column is no side of a card: the answer column stands for it.
        state_.savedColumn = std::min(number, 1);
        break;
    case ViewKey::SortOrder:
        state_.sortOrder = static_cast<SortOrder>(number);
        break;
    case ViewKey::GroupSelectorIndex:
        indexes.groupSelectorIndex = number;
        break;
    case ViewKey::StepFilterIndex:
        indexes.stepFilterIndex = number;
        break;
    case ViewKey::Row:
        if (line.entry < static_cast<int>(state_.savedRow.size()))
            state_.savedRow[static_cast<size_t>(line.entry)] = line.row;
        break;
    case ViewKey::Check:
        placeMark({line.card, line.side}, line.state);
        break;
    default:
        // The size is the window's.
        break;
    }
}

StudySession::RestoredSelectors StudySession::restoredSelectors(const SelectorIndexes &read) const {
    RestoredSelectors restored{.groupEntry = read.groupSelectorIndex > deck_.lastGroupIndex()
                                                 ? 0
                                                 : read.groupSelectorIndex,
                               .stepFilterEntry = std::nullopt};
    if (read.stepFilterIndex <= lastStepFilterIndex)
        restored.stepFilterEntry = read.stepFilterIndex;
    return restored;
}

void StudySession::resetToDefaultView() {
    std::fill(state_.savedRow.begin(), state_.savedRow.end(), 0);
    resetMarks(deck_);
    unplacedMarks_.clear();
}

void StudySession::setMarks(const MarkMap &marks) {
    resetMarks(deck_);
    unplacedMarks_.clear();
    for (const auto &[place, mark] : marks)
        placeMark(place, mark);
}

// A mark of a card beyond the loaded ones is kept apart, to be written back.
void StudySession::placeMark(const MarkPlace &place, int mark) {
    if (place.first <= deck_.lastRecordIndex())
        deck_.setMark(place.first, place.second, static_cast<std::int16_t>(mark));
    else if (mark != Unset)
        unplacedMarks_[place] = mark;
    else
        unplacedMarks_.erase(place);
}

bool StudySession::takeMarksWrittenElsewhere(const ViewFileRead &read,
                                             const std::set<MarkPlace> &setHere) {
    // One that is no longer this program's file is kept before it is replaced, as at start.
    if (read.failed) {
        viewFileNeedsBackup_ = true;
        return false;
    }
    // The other run kept the broken file that this one started on, if there was one.
    viewFileNeedsBackup_ = false;
    MarkMap ours;
    for (const MarkPlace &place : setHere)
        if (const int mark = deck_.markOf(place.first, place.second))
            ours.emplace(place, mark);
    setMarks(mergeMarks(ours, setHere, marksOfLines(read.lines)));
    return true;
}
