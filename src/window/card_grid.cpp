#include "window/card_grid.h"

#include "window/card_grid_accessible.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <utility>

CardGrid::CardGrid(QWidget *parent) : QTableView(parent) {
    installCardGridAccessibility();
    // Hidden before the model comes: a header not yet hidden measures its titles for the
    // model's columns, a size never used.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setModel(&cells);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // No selection highlight: a cell's colour is its check mark and must stay visible.
    setSelectionMode(QAbstractItemView::NoSelection);
    setTabKeyNavigation(false);
    // Scrolling by whole rows and columns makes the first visible row a scroll bar value.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    connect(this, &QAbstractItemView::clicked, this, &CardGrid::cellClicked);
}

void CardGrid::setRows(std::vector<GridRow> rows) { cells.setRows(std::move(rows)); }

int CardGrid::currentRow() const { return currentIndex().row(); }

int CardGrid::currentColumn() const { return currentIndex().column(); }

void CardGrid::setCurrentCell(int row, int column) {
    selectionModel()->setCurrentIndex(cells.index(row, column), QItemSelectionModel::NoUpdate);
}

QString CardGrid::cellText(int row, int column) const { return cells.cellText(row, column); }

std::int32_t CardGrid::cellColour(int row, int column) const {
    return cells.row(row).colour[static_cast<size_t>(column)];
}

void CardGrid::setCellColour(int row, int column, std::int32_t colour) {
    cells.setCellColour(row, column, colour);
}

void CardGrid::clear() { cells.clear(); }

void CardGrid::setFirstVisibleRow(int row) {
    verticalScrollBar()->setValue(row);
    if (!isVisible())
        pendingFirstRow = row;
}

void CardGrid::setFirstVisibleColumn(int column) {
    horizontalScrollBar()->setValue(column);
    if (!isVisible())
        pendingFirstColumn = column;
}

void CardGrid::updateGeometries() {
    QTableView::updateGeometries();
    if (!isVisible())
        return;
    if (pendingFirstRow)
        verticalScrollBar()->setValue(*std::exchange(pendingFirstRow, std::nullopt));
    if (pendingFirstColumn)
        horizontalScrollBar()->setValue(*std::exchange(pendingFirstColumn, std::nullopt));
}

int CardGrid::firstVisibleRow() const { return verticalScrollBar()->value(); }

int CardGrid::firstVisibleColumn() const { return horizontalScrollBar()->value(); }

void CardGrid::setColumnWidthPixels(int column, int width) {
    setColumnHidden(column, width == 0);
    if (width > 0)
        setColumnWidth(column, width);
}

// Letters are the window's commands: they must never move the cursor.
void CardGrid::keyboardSearch(const QString &) {}

// The table view would tell a screen reader the new cell by a number that counts the hidden
// record column too: its own handler is passed over, and the item view's, which is all it
// calls besides, runs here.
void CardGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    announceCurrentCell(this, current);
    QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
}

void CardGrid::keyPressEvent(QKeyEvent *event) {
    QTableView::keyPressEvent(event);
    emit keyDown(event->key(), event->modifiers());
}
