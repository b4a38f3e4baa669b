#include "platform/text_file.h"
#include "settings/view_file_read.h"
#include "window/card_grid.h"
#include "window/frm_card.h"

#include <utility>

// Another run on the same card file saves into the same view file. A save here first looks
// whether the file still holds what this run last read or wrote; when it does not, the other
// run's marks are taken for every side this run has not set since.
void frmCard::takeMarksWrittenElsewhere(const QString &path) {
    std::optional<QByteArray> bytes = readFileBytes(path);
    if (bytes == viewFileBytes)
        return;
    viewFileBytes = std::move(bytes);
    // A file gone or unreadable holds no marks to take.
    if (!viewFileBytes)
        return;
    const ViewFileRead read = readViewBytes(*viewFileBytes, deck.dataMax);
    // One that is no longer this program's file is kept before it is replaced, as at start.
    if (read.failed) {
        viewFileNeedsBackup = true;
        return;
    }
    // The other run kept the broken file that this one started on, if there was one.
    viewFileNeedsBackup = false;
    MarkMap ours;
    for (const MarkPlace &place : marksSetHere)
        if (const int mark = deck.markOf(place.first, place.second))
            ours.emplace(place, mark);
    setMarksOfDeck(mergeMarks(ours, marksSetHere, marksOfLines(read.lines)));
    showMarksOfDeck();
}

void frmCard::setMarksOfDeck(const MarkMap &marks) {
    for (CardRecord &card : deck.cards)
        card.checkState = {Unset, Unset};
    unplacedMarks.clear();
    for (const auto &[place, mark] : marks) {
        if (place.first <= deck.lastRecordIndex())
            deck.setMark(place.first, place.second, static_cast<std::int16_t>(mark));
        else
            unplacedMarks.emplace(place, mark);
    }
}

// The list's cells show the marks as the deck now holds them; the rows stay where they are,
// as they do when the user marks a card.
void frmCard::showMarksOfDeck() {
    const std::array<std::int32_t, 3> colours = deck.markColours();
    for (int row = 0; row < fg->rowCount(); ++row) {
        const int record = fg->recordOfRow(row);
        if (record == noRecord)
            continue;
        for (int side : {questionSide, answerSide})
            if (const std::int32_t colour = colours[static_cast<size_t>(deck.markOf(record, side))];
                fg->cellColour(row, side) != colour)
                fg->setCellColour(row, side, colour);
    }
    UpdateCaption();
}
