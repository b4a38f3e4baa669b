#pragma once

class QAbstractItemView;
class QModelIndex;

// Screen readers meet the card list as a table of its two text columns: the toolkit's own
// interface counts every column of the model, so the hidden record column was read as a
// third column of numbers.
void installCardGridAccessibility();

// Tells a screen reader that the cursor stands on a new cell, in this table's numbering.
void announceCurrentCell(QAbstractItemView *grid, const QModelIndex &current);
