/*
 * Presents the card list to assistive tools as a table whose children are headers and cells, each
 * known by one slot number. The factory makes the table's interface for a CardGrid; the table then
 * makes children on demand, registers them with QAccessible and keeps their ids by slot. Children
 * hold only the grid and their position, and read text, state and place from the grid when asked.
 * Focus events carry the same slot numbers, so the numbering must agree everywhere. When the
 * model's structure changes, the children are dropped and made again on the next request.
 */
#include "window/card_grid_accessible.h"

#include "window/card_grid.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QPointer>

namespace {
// The text columns; the record column after them stays out of the table.
constexpr int shownColumns = recordColumn;
// Each row of children starts with its row header, and the first row is the column headers:
// row -1 and column -1 are the headers, both -1 the corner.
constexpr int childStride = shownColumns + 1;

// With two text columns the stride is 3: the cell at row 0, column 1 gets 1 * 3 + 1 + 1 = 5, and
// the corner gets 0. CardGridAccessible::child undoes this, so the two must change together.
int slotOf(int row, int column) { return (row + 1) * childStride + column + 1; }

// A text meant for screen readers wins over the displayed one, which fills in when the model gives
// none.
QString nameOf(const QVariant &accessibleText, const QVariant &display) {
    const QString text = accessibleText.toString();
    return text.isEmpty() ? display.toString() : text;
}

// A header or a cell of the list, placed by its row and column.
class GridChild : public QAccessibleInterface {
public:
    GridChild(CardGrid *grid, int row, int column) : grid(grid), row(row), column(column) {}

    int slot() const { return slotOf(row, column); }
    const CardGrid *view() const { return grid; }

    // The grid pointer turns null when the grid is destroyed, and a cell's row may have gone since
    // it was made. Column headers have row -1, so they stay valid in an empty list.
    bool isValid() const override { return grid && row < grid->rowCount(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        // Goes through QAccessible's own lookup, which gives back the interface already registered
        // for the grid or has the factory make one.
        return QAccessible::queryAccessibleInterface(grid);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    void setText(QAccessible::Text, const QString &) override {}
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

protected:
    QPointer<CardGrid> grid;
    // The position is fixed for life: after rows come or go a child is thrown away, not moved.
    const int row;
    const int column;
};

// A column header, a row header or the corner, told apart by which of row and column is -1.
class GridHeader final : public GridChild {
public:
    using GridChild::GridChild;

    QAccessible::Role role() const override {
        if (row < 0 && column < 0)
            return QAccessible::Pane;
        return row < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }

    QString text(QAccessible::Text kind) const override {
        if (row < 0 && column < 0)
            return {};
        // The coordinate that is not -1 picks the section: row -1, column 1 asks for horizontal
        // section 1.
        const int section = row < 0 ? column : row;
        const Qt::Orientation orientation = row < 0 ? Qt::Horizontal : Qt::Vertical;
        const QAbstractItemModel *model = grid->model();
        if (kind == QAccessible::Name)
            return nameOf(model->headerData(section, orientation, Qt::AccessibleTextRole),
                          model->headerData(section, orientation, Qt::DisplayRole));
        if (kind == QAccessible::Description)
            return model->headerData(section, orientation, Qt::AccessibleDescriptionRole)
                .toString();
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (const QHeaderView *header = headerView()) {
            // CardGrid hides both headers, so they are reported as invisible while their titles
            // can still be read. The corner has no header view and keeps the default state.
            state.invisible = !header->isVisible();
            state.disabled = !header->isEnabled();
        }
        return state;
    }

    QRect rect() const override {
        const QHeaderView *header = headerView();
        if (!header)
            return {};
        const int section = row < 0 ? column : row;
        const QPoint origin = header->mapToGlobal(QPoint(0, 0));
        // The section's position is relative to the header's viewport and follows scrolling;
        // adding the header's global origin gives screen coordinates.
        const int start = header->sectionViewportPosition(section);
        const int size = header->sectionSize(section);
        if (row < 0)
            return {origin.x() + start, origin.y(), size, header->height()};
        return {origin.x(), origin.y() + start, header->width(), size};
    }

private:
    const QHeaderView *headerView() const {
        if (row < 0 && column < 0)
            return nullptr;
        return row < 0 ? grid->horizontalHeader() : grid->verticalHeader();
    }
};

class GridCell final : public GridChild, public QAccessibleTableCellInterface {
public:
    using GridChild::GridChild;

    void *interface_cast(QAccessible::InterfaceType type) override {
        // The cast must come before the conversion to void: with two base classes the table cell
        // part lies at another address than the object's start, and the caller casts the pointer
        // straight back to that type.
        if (type == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::Cell; }

    QString text(QAccessible::Text kind) const override {
        const QModelIndex cell = index();
        if (kind == QAccessible::Name)
            return nameOf(cell.data(Qt::AccessibleTextRole), cell.data(Qt::DisplayRole));
        if (kind == QAccessible::Description)
            return cell.data(Qt::AccessibleDescriptionRole).toString();
        return {};
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        const QModelIndex cell = index();
        state.focused = grid->currentIndex() == cell;
        // visualRect answers in viewport coordinates, so it is moved into the grid's own before
        // the comparison. A cell scrolled out of view thus counts as invisible.
        state.invisible = !grid->rect().intersects(
            grid->visualRect(cell).translated(grid->viewport()->mapTo(grid, QPoint(0, 0))));
        if (cell.flags() & Qt::ItemIsSelectable) {
            state.selectable = true;
            state.focusable = true;
        }
        return state;
    }

    QRect rect() const override {
        const QRect area = grid->visualRect(index());
        // A cell with no place on the view keeps its null rectangle instead of being given a
        // screen position.
        if (area.isNull())
            return area;
        return area.translated(grid->viewport()->mapToGlobal(QPoint(0, 0)));
    }

    // The list never selects: a cell's colour is its check mark.
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override {
        // Asks the table for the header by slot, so the header is the same registered object that
        // a walk through the children finds.
        return {table()->child(slotOf(-1, column))};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override {
        return {table()->child(slotOf(row, -1))};
    }
    int columnIndex() const override { return column; }
    int rowIndex() const override { return row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex index() const { return grid->model()->index(row, column); }
};

// The table itself. It owns the slot numbering and the life of its children; the cells and headers
// lead back to it through parent().
class CardGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit CardGridAccessible(CardGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}

    // The children are registered with QAccessible, which would keep them after the table has gone
    // unless they are deleted by id.
    ~CardGridAccessible() override { forgetChildren(); }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Description ? grid()->accessibleDescription()
                                                : grid()->accessibleName();
    }

    // One past the last slot, which is the first slot of the row after the last: 10 rows give 11 *
    // 3 = 33, slots 0 to 32. An empty list still has its 3 header slots.
    int childCount() const override { return slotOf(rowCount(), -1); }

    QAccessibleInterface *child(int slot) const override {
        if (slot < 0 || slot >= childCount())
            return nullptr;
        // A child made earlier is returned again, so repeated requests neither leak nor register a
        // second object for one slot.
        if (const auto known = children.constFind(slot); known != children.constEnd())
            return QAccessible::accessibleInterface(*known);
        // The reverse of slotOf: slot 5 gives row 5 / 3 - 1 = 0 and column 5 % 3 - 1 = 1.
        const int row = slot / childStride - 1;
        const int column = slot % childStride - 1;
        QAccessibleInterface *made = nullptr;
        if (row < 0 || column < 0)
            made = new GridHeader(grid(), row, column);
        else
            made = new GridCell(grid(), row, column);
        // Registering hands the object over to QAccessible; from here on only the id is kept.
        const QAccessible::Id id = QAccessible::registerAccessibleInterface(made);
        children.insert(slot, id);
        return made;
    }

    int indexOfChild(const QAccessibleInterface *candidate) const override {
        const auto *ours = dynamic_cast<const GridChild *>(candidate);
        // A null candidate, a foreign interface or a child of another grid gives -1.
        return ours && ours->view() == grid() ? ours->slot() : -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        // indexAt expects viewport coordinates. Headers are not found this way, only cells.
        const QModelIndex cell = grid()->indexAt(grid()->viewport()->mapFromGlobal(QPoint(x, y)));
        return cell.isValid() ? cellAt(cell.row(), cell.column()) : nullptr;
    }

    QAccessibleInterface *focusChild() const override {
        const QModelIndex current = grid()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface *cellAt(int row, int column) const override {
        // The bounds matter because an out-of-range column would still give a valid slot, that of
        // a different child.
        if (row < 0 || row >= rowCount() || column < 0 || column >= shownColumns)
            return nullptr;
        return child(slotOf(row, column));
    }
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        if (column >= shownColumns)
            return {};
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString rowDescription(int row) const override {
        return grid()->model()->headerData(row, Qt::Vertical).toString();
    }
    int columnCount() const override { return shownColumns; }
    int rowCount() const override { return grid()->rowCount(); }

    // The list never selects: a cell's colour is its check mark.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }

    // A cell reads its text afresh each time; new or removed rows renumber the children.
    void modelChange(QAccessibleTableModelChangeEvent *event) override {
        // Changed data leaves positions as they were, so the children and the ids a screen reader
        // holds stay usable.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            forgetChildren();
    }

private:
    CardGrid *grid() const { return static_cast<CardGrid *>(widget()); }

    void forgetChildren() {
        for (const QAccessible::Id id : std::as_const(children))
            QAccessible::deleteAccessibleInterface(id);
        children.clear();
    }

    // Slot to registered id, filled lazily by child(), which is const and therefore needs it
    // mutable.
    mutable QHash<int, QAccessible::Id> children;
};

QAccessibleInterface *cardGridInterface(const QString &className, QObject *object) {
    // QAccessible offers each factory the object's class names in turn; null for any other class
    // leaves it to the other factories.
    if (className != QLatin1String(CardGrid::staticMetaObject.className()))
        return nullptr;
    auto *grid = qobject_cast<CardGrid *>(object);
    return grid ? new CardGridAccessible(grid) : nullptr;
}
} // namespace

void installCardGridAccessibility() {
    // Each CardGrid constructor calls this, but the static's initializer runs once, so the factory
    // is installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(cardGridInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void announceCurrentCell(QAbstractItemView *grid, const QModelIndex &current) {
    // The record column has no slot of its own: row 0, column 2 would give 6, which is the header
    // of row 1. The check for an active client comes first and spares the work when nobody
    // listens.
    if (!QAccessible::isActive() || !current.isValid() || current.column() >= shownColumns)
        return;
    QAccessibleEvent event(grid, QAccessible::Focus);
    // The event names the grid and a child number, which is resolved through
    // CardGridAccessible::child.
    event.setChild(slotOf(current.row(), current.column()));
    QAccessible::updateAccessibility(&event);
}
