/*
 * Looks at the card list through Qt's accessibility interfaces, as a screen reader does, and
 * checks that table, cells, headers and focus match the list while the record column stays out.
 * Before each case a small deck is written to a temporary folder, opened in a window session, and
 * its second group is listed. The cases then query the table interface of that grid, and some move
 * the cursor or change the group first.
 */
#include "support/test_environment.h"
#include "support/window_controls.h"
#include "support/window_session.h"

#include "window/card_grid.h"
#include "window/frm_card.h"
#include "window/selector.h"

#include <QAccessible>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {
// Eight cards before the listed group, so that its records 8 and 9 are no row's number.
QStringList deckLines() {
    // Of the four fields in a card line, the list shows the first and the third: uno1 in column 0
    // and 一1 in column 1.
    QStringList lines{u"<グループ>,numeros"_s};
    for (int n = 0; n < 8; ++n)
        lines << u"uno%1,ウノ,一%1,いち"_s.arg(n);
    lines << u"<グループ>,animales"_s << u"gato,ガト,猫,ねこ"_s << u"perro,ペロ,犬,いぬ"_s;
    return lines;
}

// Gives null both when the grid has no interface and when the interface is no table, so callers
// verify the result before using it. Qt keeps ownership of the interface.
QAccessibleInterface *tableOf(CardGrid *grid) {
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(grid);
    return table && table->tableInterface() ? table : nullptr;
}
} // namespace

// What a screen reader meets in the card list: its two text columns, never the record
// column hidden after them.
class CardGridAccessibilityTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    // Declared after the folder, so it is destroyed first and the window is gone before the deck's
    // folder is deleted.
    std::unique_ptr<Session> session;
    // Belongs to the session's window, so it is valid from init until cleanup drops the session.
    CardGrid *fg = nullptr;

private slots:
    void init() {
        // Comes before the session, so that settings stored by an earlier case are gone when the
        // window is made.
        clearSettingsStore();
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        session =
            std::make_unique<Session>(writeFile(*folder, u"deck.txt"_s, cp932Lines(deckLines())));
        QVERIFY(showActive(session->window));
        fg = control<CardGrid>(session->window, "fg");
        // Entry 1 is animales, whose two cards are records 8 and 9.
        control<Selector>(session->window, "Combo1")->selectIndex(1);
        QCOMPARE(fg->rowCount(), 2);
        // The list itself does hold the record, so its absence from the accessible table in the
        // cases below is not simply a missing value.
        QCOMPARE(fg->cellText(0, recordColumn), u"8"_s);
    }

    // The folder stays until the next init replaces it, by which time the session that used it is
    // gone.
    void cleanup() { session.reset(); }

    void theTableHasTheTwoTextColumns() {
        QAccessibleInterface *table = tableOf(fg);
        QVERIFY(table);
        QCOMPARE(table->role(), QAccessible::Table);
        QCOMPARE(table->tableInterface()->rowCount(), 2);
        QCOMPARE(table->tableInterface()->columnCount(), 2);
        // The corner and a header for each column, then each row's header and cells.
        QCOMPARE(table->childCount(), 3 * 3);
        QCOMPARE(table->tableInterface()->columnDescription(0), u"1"_s);
        QCOMPARE(table->tableInterface()->columnDescription(1), u"2"_s);
        // Asked for directly, the record column answers like one that does not exist: an empty
        // description and no cell.
        QCOMPARE(table->tableInterface()->columnDescription(2), QString());
        QCOMPARE(table->tableInterface()->cellAt(0, recordColumn), nullptr);
    }

    void eachCellReadsItsText_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("header");
        QTest::addRow("question 1") << 0 << 0 << u"gato"_s << u"1"_s;
        QTest::addRow("answer 1") << 0 << 1 << u"猫"_s << u"2"_s;
        QTest::addRow("question 2") << 1 << 0 << u"perro"_s << u"1"_s;
        QTest::addRow("answer 2") << 1 << 1 << u"犬"_s << u"2"_s;
    }

    void eachCellReadsItsText() {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QFETCH(QString, header);
        QAccessibleInterface *table = tableOf(fg);
        QVERIFY(table);
        QAccessibleInterface *cell = table->tableInterface()->cellAt(row, column);
        QVERIFY(cell);
        QCOMPARE(cell->role(), QAccessible::Cell);
        QCOMPARE(cell->text(QAccessible::Name), text);
        QCOMPARE(cell->parent(), table);
        // Index and child must be inverses, since a screen reader uses both to find its way
        // through the table.
        QCOMPARE(table->child(table->indexOfChild(cell)), cell);
        QAccessibleTableCellInterface *place = cell->tableCellInterface();
        QVERIFY(place);
        QCOMPARE(place->rowIndex(), row);
        QCOMPARE(place->columnIndex(), column);
        const auto headers = place->columnHeaderCells();
        QCOMPARE(headers.size(), 1);
        QCOMPARE(headers.first()->role(), QAccessible::ColumnHeader);
        QCOMPARE(headers.first()->text(QAccessible::Name), header);
        // Row headers count from 1, so row 0 is read as "1".
        QCOMPARE(place->rowHeaderCells().first()->text(QAccessible::Name),
                 QString::number(row + 1));
        // Where the pointer stands on the cell, the cell is found.
        const QRect area = cell->rect();
        // Rules out an empty rectangle first, as its centre would be no point on the cell. Both
        // rect and childAt work in screen coordinates, so no conversion is needed.
        QVERIFY(!area.isEmpty());
        QCOMPARE(table->childAt(area.center().x(), area.center().y()), cell);
    }

    void noChildReadsTheRecord() {
        QAccessibleInterface *table = tableOf(fg);
        QVERIFY(table);
        QStringList names;
        for (int k = 0; k < table->childCount(); ++k) {
            QAccessibleInterface *child = table->child(k);
            QVERIFY(child);
            QCOMPARE(table->indexOfChild(child), k);
            names << child->text(QAccessible::Name);
            // The corner and the headers need not offer a cell interface; a child that does must
            // lie left of the record column.
            if (QAccessibleTableCellInterface *cell = child->tableCellInterface())
                QVERIFY(cell->columnIndex() < recordColumn);
        }
        // The names come in child order: the empty corner, column headers 1 and 2, then row header
        // 1 with gato and 猫, and row header 2 with perro and 犬. A leaked record would show as an 8
        // or 9, which no header here bears.
        QCOMPARE(names, QStringList({u""_s, u"1"_s, u"2"_s, u"1"_s, u"gato"_s, u"猫"_s, u"2"_s,
                                     u"perro"_s, u"犬"_s}));
        // The index just past the last child gives null, so a reader that runs too far gets no
        // stray cell.
        QCOMPARE(table->child(table->childCount()), nullptr);
    }

    void theCursorCellIsTheFocusedChild() {
        QAccessibleInterface *table = tableOf(fg);
        QVERIFY(table);
        // Row 1, column 1 holds 犬, so the focused child must be that one.
        showPrompt(session->window, 1, 1);
        QAccessibleInterface *focused = table->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->text(QAccessible::Name), u"犬"_s);
        QVERIFY(focused->state().focused);
        // The other cell of the same row is not focused: the focus follows the cursor's cell, not
        // its row.
        QVERIFY(!table->tableInterface()->cellAt(1, 0)->state().focused);
    }

    // Another group's rows: the table follows the list, still without the record column.
    void theTableFollowsTheList() {
        QAccessibleInterface *table = tableOf(fg);
        QVERIFY(table);
        // The cell is read before the change as well, so the same place must later give uno1 and
        // not an old perro. The table interface is kept across the change on purpose.
        QCOMPARE(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), u"perro"_s);
        control<Selector>(session->window, "Combo1")->selectIndex(0);
        QCOMPARE(fg->rowCount(), 8);
        QCOMPARE(table->tableInterface()->rowCount(), 8);
        // Eight rows and the header row, each with two cells and a header: 9 times 3 is 27
        // children.
        QCOMPARE(table->childCount(), 9 * 3);
        QCOMPARE(table->tableInterface()->cellAt(7, 1)->text(QAccessible::Name), u"一7"_s);
        QCOMPARE(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), u"uno1"_s);
    }
};

QTEST_MAIN(CardGridAccessibilityTest)
#include "test_card_grid_accessibility.moc"
