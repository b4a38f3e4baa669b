/*
 * Declares a table model that owns its rows in a vector and lets Qt views read, but not edit, them
 * through the overridden queries.
 */
#pragma once

#include "window/grid_row.h"

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// Plain rows behind the list; bulk changes are one reset, not one signal per row.
class CardGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // r must lie from 0 to rowCount() - 1, since nothing checks it; the reference ends with the
    // next setRows.
    const GridRow &row(int r) const { return rows[static_cast<size_t>(r)]; }
    QString cellText(int r, int column) const;
    void setRows(std::vector<GridRow> newRows);
    void setCellColour(int r, int column, std::int32_t colour);
    void clear();

private:
    std::vector<GridRow> rows;
};
