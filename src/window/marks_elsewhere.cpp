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
    if (study.takeMarksWrittenElsewhere(readViewBytes(*viewFileBytes, study.deck().dataMax),
                                        marksSetHere))
        showMarksOfDeck();
}

// The list's cells show the marks as the deck now holds them; the rows stay where they are,
// as they do when the user marks a card.
void frmCard::showMarksOfDeck() {
    const CardDeck &deck = study.deck();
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
