/*
 * Answers a Qt view's questions about the stored rows: a cell's text cut to a bounded length, and
 * a background with a matching text colour where the cell has a colour of its own. Reading goes
 * through row, which checks no range, so a valid index must belong to the present rows. Replacing
 * the rows is told as a model reset, changes within them as dataChanged.
 */
#include "window/card_grid_model.h"

#include "platform/units.h"
#include "window/card_text.h"

#include <algorithm>

namespace {
// Far more than a list column shows at any font size.
constexpr qsizetype longestCellText = 1000;
} // namespace

QString CardGridModel::cellText(int r, int column) const {
    const GridRow &cells = row(r);
    // The text array has entries for columns 0 and 1 alone, so column 2 must not reach it; record
    // 12 reads as "12", noRecord as an empty string.
    if (column != recordColumn)
        return cells.text[static_cast<size_t>(column)];
    return cells.record == noRecord ? QString() : QString::number(cells.record);
}

int CardGridModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

int CardGridModel::columnCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : gridColumnCount;
}

QVariant CardGridModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid())
        return {};
    const GridRow &cells = row(index.row());
    const auto column = static_cast<size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // A cell is a few words wide: a giant field would take the text layout seconds.
        return cappedText(cellText(index.row(), index.column()), longestCellText);
    case Qt::BackgroundRole:
        if (cells.colour[column] != defaultCellColour)
            return colourFromValue(cells.colour[column]);
        return {};
    case Qt::ForegroundRole:
        // The theme's text colour is chosen for the theme's background, not for this one.
        if (cells.colour[column] != defaultCellColour)
            return readableTextColour(colourFromValue(cells.colour[column]));
        return {};
    default:
        return {};
    }
}

Qt::ItemFlags CardGridModel::flags(const QModelIndex &index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void CardGridModel::setRows(std::vector<GridRow> newRows) {
    beginResetModel();
    rows = std::move(newRows);
    endResetModel();
}

void CardGridModel::setCellColour(int r, int column, std::int32_t colour) {
    rows[static_cast<size_t>(r)].colour[static_cast<size_t>(column)] = colour;
    const QModelIndex cell = index(r, column);
    emit dataChanged(cell, cell, {Qt::BackgroundRole});
}

void CardGridModel::clear() {
    // The rows are blanked, not removed: the row count stays, so no reset is needed, and each
    // record returns to noRecord.
    std::fill(rows.begin(), rows.end(), GridRow{});
    // With no rows the last index would be built from row -1.
    if (!rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, gridColumnCount - 1));
}
