#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int gridColumnCount = 3;
// A cell whose background was never set, or was cleared, has no colour value of its own.
inline constexpr std::int32_t defaultCellColour = -1;

// Columns 0 and 1 hold texts; the hidden column 2 holds the card's record index, kept as a
// number so that finding a row's card needs no text conversion.
inline constexpr int recordColumn = 2;
inline constexpr int noRecord = -1;

struct GridRow {
    std::array<QString, 2> text;
    int record = noRecord;
    std::array<std::int32_t, gridColumnCount> colour{defaultCellColour, defaultCellColour,
                                                     defaultCellColour};
};

// Plain rows behind the list; bulk changes are one reset, not one signal per row.
class CardGridModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const GridRow &row(int r) const { return rows[static_cast<size_t>(r)]; }
    QString cellText(int r, int column) const;
    void setRows(std::vector<GridRow> newRows);
    void setCellColour(int r, int column, std::int32_t colour);
    void clear();

private:
    std::vector<GridRow> rows;
};
