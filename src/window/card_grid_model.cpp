#include "window/card_grid_model.h"

#include "platform/units.h"
#include "window/card_text.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Far more than a list column shows at any font size.
constexpr qsizetype longestCellText = 1000;

struct SortKey {
    bool isNumber;
    double number;
    QStringView text;
};

SortKey sortKey(const QString &text) {
    const QStringView trimmed = QStringView(text).trimmed();
    // Most texts are words: only one that starts like a number is worth converting.
    const QChar first = trimmed.isEmpty() ? QChar() : trimmed.front();
    if (!(first >= u'0' && first <= u'9') && first != u'+' && first != u'-' && first != u'.')
        return {false, 0, text};
    bool isNumber = false;
    const double number = QLocale::c().toDouble(trimmed, &isNumber);
    return {isNumber && std::isfinite(number), number, text};
}

bool keyLess(const SortKey &a, const SortKey &b) {
    if (a.isNumber != b.isNumber)
        return a.isNumber;
    if (a.isNumber)
        return a.number < b.number;
    return a.text.compare(b.text, Qt::CaseSensitive) < 0;
}

} // namespace

void genericSort(std::vector<GridRow> &rows, int column) {
    Q_ASSERT(column == 0 || column == 1);
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    for (const GridRow &row : rows)
        keys.push_back(sortKey(row.text[static_cast<size_t>(column)]));
    std::vector<size_t> order(rows.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&keys](size_t a, size_t b) { return keyLess(keys[a], keys[b]); });
    std::vector<GridRow> sorted;
    sorted.reserve(rows.size());
    for (size_t i : order)
        sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

QString CardGridModel::cellText(int r, int column) const {
    const GridRow &cells = row(r);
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
    std::fill(rows.begin(), rows.end(), GridRow{});
    if (!rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, gridColumnCount - 1));
}

