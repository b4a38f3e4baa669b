/*
 * Drives CardGrid as a user would, with simulated clicks and keys, and compares its current cell,
 * signals, scrolling and cell data with what is expected. The cases share helpers that fill the
 * grid with rows recognisable by their content, set its column widths and show it. Cases that use
 * the mouse, keys or scrolling fill and show the grid first, because positions on screen depend on
 * its layout. The last case reads a record through frmCard, which holds such a grid.
 */
#include "support/dark_palette.h"
#include "support/scripted_dialogs.h"
#include "support/test_environment.h"
#include "support/window_controls.h"

#include "platform/settings_store.h"
#include "platform/units.h"
#include "window/card_grid.h"
#include "window/frm_card.h"

#include <QApplication>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

#include <initializer_list>
#include <utility>

namespace {

using Cell = std::pair<int, int>;

QStringList texts(std::initializer_list<QStringView> items) {
    QStringList list;
    for (QStringView item : items)
        list << item.toString();
    return list;
}

// Goes through the QAbstractItemView base, where model() is public whatever CardGrid does with
// that name.
QModelIndex cellIndex(const CardGrid &grid, int row, int column) {
    const QAbstractItemView &view = grid;
    return view.model()->index(row, column);
}

Cell currentCell(const CardGrid &grid) { return {grid.currentRow(), grid.currentColumn()}; }

// Rows "r<row>c<column>" in the two text columns, the row number as the record and a
// colour of its own in every cell.
std::vector<GridRow> numberedRows(int count) {
    std::vector<GridRow> rows(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        GridRow &r = rows[static_cast<size_t>(row)];
        r.text = {QStringLiteral("r%1c0").arg(row), QStringLiteral("r%1c1").arg(row)};
        r.record = row;
        // Columns stay below the factor 16, so no two cells share a value: row 1 gets 16 to 18,
        // row 2 gets 32 to 34.
        for (int column = 0; column < 3; ++column)
            r.colour[static_cast<size_t>(column)] = row * 16 + column;
    }
    return rows;
}

void fill(CardGrid &grid, int rows) { grid.setRows(numberedRows(rows)); }

// The list as the window lays it out: the record column hidden.
void layOut(CardGrid &grid) {
    grid.setColumnWidthPixels(0, 120);
    grid.setColumnWidthPixels(1, 100);
    grid.setColumnWidthPixels(2, 0);
}

// Waits until the window is on screen, since clicks are aimed by cell rectangles. A failed QVERIFY
// returns from this helper alone: the case counts as failed, but the caller's next lines still
// run.
void showGrid(CardGrid &grid, QSize size) {
    grid.resize(size);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
}

} // namespace

// Lets a Cell travel in a QVariant, which the data tables with Cell columns need. The macro has to
// stand at global scope, and the alias keeps the comma of std::pair<int, int> from splitting its
// argument.
Q_DECLARE_METATYPE(Cell)

class CardGridTest : public QObject {
    Q_OBJECT

private slots:

    // Clearing empties texts and colours but not the row count, so five blank rows remain.
    void clearResetsEveryCellAndKeepsTheRows() {
        CardGrid grid;
        fill(grid, 5);
        grid.clear();
        QCOMPARE(grid.rowCount(), 5);
        for (int row = 0; row < 5; ++row) {
            for (int column = 0; column < 3; ++column) {
                QCOMPARE(grid.cellText(row, column), QString());
                QCOMPARE(grid.cellColour(row, column), defaultCellColour);
            }
        }
    }

    void settingTheCellFromCodeReportsNoClick() {
        CardGrid grid;
        fill(grid, 5);
        layOut(grid);
        showGrid(grid, {300, 200});
        QSignalSpy clicks(&grid, &CardGrid::cellClicked);
        // The three setters lead from (3, 1) through (0, 1) to (0, 0). Each one really moves the
        // cursor, so a signal sent on movement would show up in the count.
        grid.setCurrentCell(3, 1);
        grid.setCurrentRow(0);
        grid.setCurrentColumn(0);
        QCOMPARE(currentCell(grid), Cell(0, 0));
        QCOMPARE(clicks.count(), 0);
    }

    void aClickReportsTheClickedCellAsCurrent() {
        CardGrid grid;
        fill(grid, 6);
        layOut(grid);
        showGrid(grid, {300, 200});
        // Starts away from the target, so that reaching (3, 1) can only come from the click.
        grid.setCurrentCell(0, 0);
        QList<Cell> seen;
        // The cell is read while the signal is being delivered, so the grid must have moved its
        // cursor before it emits cellClicked.
        connect(&grid, &CardGrid::cellClicked, &grid, [&] { seen << currentCell(grid); });

        const QPoint cell = grid.visualRect(cellIndex(grid, 3, 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(seen, QList<Cell>{Cell(3, 1)});
        // A click on the current cell is reported too: the display toggles on it.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
        // The extra parentheses keep the comma between the two cells from splitting the macro's
        // argument.
        QCOMPARE(seen, (QList<Cell>{Cell(3, 1), Cell(3, 1)}));
    }

    void lettersNeverMoveTheCursor() {
        CardGrid grid;
        std::vector<GridRow> rows = numberedRows(4);
        // Qt's item views normally jump to the next item that starts with a typed letter. Two
        // words with f and one with g give such a search somewhere to go from apple.
        const QStringList words = texts({u"apple", u"fish", u"frog", u"grape"});
        for (int row = 0; row < 4; ++row)
            rows[static_cast<size_t>(row)].text[0] = words[row];
        grid.setRows(std::move(rows));
        layOut(grid);
        showGrid(grid, {300, 200});
        grid.setFocus();
        grid.setCurrentCell(0, 0);
        QSignalSpy keys(&grid, &CardGrid::keyDown);

        QTest::keyClicks(&grid, QStringLiteral("ffgFa"));
        QCOMPARE(currentCell(grid), Cell(0, 0));
        // The letters are still reported, one signal for each of the five, even though the cursor
        // stays.
        QCOMPARE(keys.count(), 5);
        // The signal carries the key code, not the character: the small f typed first arrives as
        // Key_F.
        QCOMPARE(keys.first().first().toInt(), int(Qt::Key_F));
    }

    // The grid has rows 0 to 4 and visible columns 0 and 1. At an edge the cursor keeps its cell
    // and does not wrap round.
    void arrowsMoveTheCursor_data() {
        QTest::addColumn<Cell>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Cell>("to");

        QTest::addRow("down") << Cell(0, 0) << int(Qt::Key_Down) << Cell(1, 0);
        QTest::addRow("up") << Cell(2, 1) << int(Qt::Key_Up) << Cell(1, 1);
        QTest::addRow("right") << Cell(1, 0) << int(Qt::Key_Right) << Cell(1, 1);
        QTest::addRow("left") << Cell(1, 1) << int(Qt::Key_Left) << Cell(1, 0);
        QTest::addRow("right stops before the record column")
            << Cell(1, 1) << int(Qt::Key_Right) << Cell(1, 1);
        QTest::addRow("down on the last row") << Cell(4, 0) << int(Qt::Key_Down) << Cell(4, 0);
        QTest::addRow("up on the first row") << Cell(0, 1) << int(Qt::Key_Up) << Cell(0, 1);
    }

    void arrowsMoveTheCursor() {
        QFETCH(Cell, from);
        QFETCH(int, key);
        QFETCH(Cell, to);
        CardGrid grid;
        fill(grid, 5);
        layOut(grid);
        showGrid(grid, {300, 200});
        grid.setFocus();
        grid.setCurrentCell(from.first, from.second);
        QSignalSpy keys(&grid, &CardGrid::keyDown);

        QTest::keyClick(&grid, Qt::Key(key));
        QCOMPARE(currentCell(grid), to);
        // A key press is reported once even where the cursor cannot move, as with Down on row 4.
        QCOMPARE(keys.count(), 1);
        QCOMPARE(keys.first().first().toInt(), key);
    }

    void firstVisibleRowAndColumnScroll() {
        CardGrid grid;
        fill(grid, 100);
        // Two columns of 150 pixels in a window 120 wide, and 100 rows in a height of 100, leave
        // room to scroll both ways.
        grid.setColumnWidthPixels(0, 150);
        grid.setColumnWidthPixels(1, 150);
        grid.setColumnWidthPixels(2, 0);
        showGrid(grid, {120, 100});

        grid.setFirstVisibleRow(30);
        // Asks which row lies one pixel below the top of the viewport, so this checks what is
        // really displayed and not a stored number.
        QCOMPARE(grid.rowAt(1), 30);
        grid.setFirstVisibleColumn(1);
        QCOMPARE(grid.columnAt(1), 1);
        grid.setFirstVisibleRow(0);
        grid.setFirstVisibleColumn(0);
        QCOMPARE(grid.rowAt(1), 0);
        QCOMPARE(grid.columnAt(1), 0);
    }

    void cellsCannotBeEdited() {
        CardGrid grid;
        fill(grid, 3);
        layOut(grid);
        showGrid(grid, {300, 200});
        const QModelIndex index = cellIndex(grid, 1, 0);
        const QPoint cell = grid.visualRect(index).center();

        // No editor opens, whichever way editing usually starts.
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
        // Qt's standard delegate edits text in a QLineEdit below the view, and findChildren
        // searches the whole tree, so an open editor would be found here.
        QVERIFY(grid.findChildren<QLineEdit *>().isEmpty());
        QTest::keyClick(&grid, Qt::Key_F2);
        QVERIFY(grid.findChildren<QLineEdit *>().isEmpty());
        QTest::keyClicks(&grid, QStringLiteral("xyz"));
        // Return would commit an open editor, so the text check below also covers a change that
        // was typed and accepted.
        QTest::keyClick(&grid, Qt::Key_Return);
        QVERIFY(grid.findChildren<QLineEdit *>().isEmpty());
        QCOMPARE(grid.cellText(1, 0), QStringLiteral("r1c0"));
    }

    // Under a dark theme, whose text is light: a cell whose background the list sets gets
    // black or white text, whichever stands out from that background; a cell without one
    // keeps the theme's colours.
    void cellsWithTheirOwnBackgroundAreReadableInADarkTheme_data() {
        // The expected texts agree with the WCAG contrast ratio. Pure red is the telling row: its
        // luminance of 0.2126 gives 5.25 to 1 against black but 4 to 1 against white, so black is
        // right although red looks dark. Dark grey 100 goes the other way, with about 5.9 for
        // white and 3.6 for black.
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("text");
        const QColor black(Qt::black);
        const QColor white(Qt::white);
        QTest::addRow("unmarked, white") << QColor(255, 255, 255) << black;
        QTest::addRow("check 1, yellow") << QColor(255, 255, 0) << black;
        QTest::addRow("check 2, green") << QColor(0, 255, 0) << black;
        QTest::addRow("a user's blue") << QColor(0, 0, 255) << white;
        QTest::addRow("a user's red") << QColor(255, 0, 0) << black;
        QTest::addRow("a user's dark red") << QColor(128, 0, 0) << white;
        QTest::addRow("a user's dark grey") << QColor(100, 100, 100) << white;
        QTest::addRow("a user's light grey") << QColor(200, 200, 200) << black;
        QTest::addRow("a user's black") << QColor(0, 0, 0) << white;
    }
    void cellsWithTheirOwnBackgroundAreReadableInADarkTheme() {
        QFETCH(QColor, background);
        QFETCH(QColor, text);
        const QPalette theme = QApplication::palette();
        QApplication::setPalette(darkPalette());
        // The palette belongs to the whole application and a failed QCOMPARE returns at once, so
        // the guard restores it on every way out. It holds theme by reference, which works because
        // theme is declared first and outlives it.
        const auto restoreTheme = qScopeGuard([&theme] { QApplication::setPalette(theme); });
        CardGrid grid;
        std::vector<GridRow> rows(2);
        rows[0].colour = {colourValue(background), colourValue(background), defaultCellColour};
        grid.setRows(std::move(rows));
        // Makes sure the grid has really taken up the dark palette; otherwise the checks below
        // would prove nothing about a dark theme.
        QCOMPARE(grid.palette().color(QPalette::Text), darkPalette().color(QPalette::Text));

        for (int column : {0, 1}) {
            const QModelIndex coloured = cellIndex(grid, 0, column);
            QCOMPARE(coloured.data(Qt::BackgroundRole).value<QColor>(), background);
            QCOMPARE(coloured.data(Qt::ForegroundRole).value<QColor>(), text);
        }
        const QModelIndex plain = cellIndex(grid, 1, 0);
        // With no value for either role the view paints from its palette, which is how a plain
        // cell keeps the theme's colours. Row 1 was left with the colours a new GridRow has.
        QVERIFY(!plain.data(Qt::BackgroundRole).isValid());
        QVERIFY(!plain.data(Qt::ForegroundRole).isValid());
    }

    void getRowReadsTheRecordAndKeepsTheColumn() {
        // The dialogs and the store are declared before the window, so they are destroyed after
        // it.
        ScriptedDialogs dialogs;
        SettingsStore store;
        frmCard window(CardDeck(), dialogs, store);
        CardGrid &grid = *control<CardGrid>(window, "fg");
        std::vector<GridRow> rows = numberedRows(3);
        // A record unlike its row number: returning the row, 1, instead of the record, 12, would
        // fail.
        rows[1].record = 12;
        grid.setRows(std::move(rows));
        grid.setCurrentCell(1, 1);

        QCOMPARE(window.getRow(), 12);
        // The record stands in hidden column 2, yet reading it must leave the cursor in column 1.
        QCOMPARE(currentCell(grid), Cell(1, 1));
    }
};

MIPORA_TEST_MAIN(CardGridTest)
#include "test_card_grid.moc"
