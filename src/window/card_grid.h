#pragma once

#include "window/card_grid_model.h"

#include <QTableView>

#include <optional>

// The card list `fg`: three columns, no headings, the third hidden. Setting the current
// cell from code runs nothing; a mouse click reports `cellClicked` once the clicked cell
// has become current.
class CardGrid final : public QTableView {
    Q_OBJECT
public:
    explicit CardGrid(QWidget *parent = nullptr);

    int rowCount() const { return cells.rowCount(); }
    // Replaces every row at once; the cursor is placed by the caller.
    void setRows(std::vector<GridRow> rows);

    int currentRow() const;
    int currentColumn() const;
    void setCurrentCell(int row, int column);
    void setCurrentRow(int row) { setCurrentCell(row, currentColumn()); }
    void setCurrentColumn(int column) { setCurrentCell(currentRow(), column); }

    QString cellText(int row, int column) const;
    // The record index in the hidden column, without a text conversion.
    int recordOfRow(int row) const { return cells.row(row).record; }
    std::int32_t cellColour(int row, int column) const;
    void setCellColour(int row, int column, std::int32_t colour);

    // Resets every cell's text and colour; the row count stays.
    void clear();

    void setFirstVisibleRow(int row);
    void setFirstVisibleColumn(int column);
    int firstVisibleRow() const;
    int firstVisibleColumn() const;

    // A width of 0 hides the column, so that the cursor cannot stand on it.
    void setColumnWidthPixels(int column, int width);

    void keyboardSearch(const QString &search) override;

signals:
    void cellClicked();
    void keyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;

private:
    CardGridModel cells;
    // A scroll asked for before the list was first laid out, when its scroll bars have no
    // range yet.
    std::optional<int> pendingFirstRow;
    std::optional<int> pendingFirstColumn;
};
