/*
 * Edits a grid's cells, column widths and sizes in one GridState, which ControlRenderer reads to
 * draw the grid. Every row must hold columnCount cells and columnWidths must have columnCount
 * entries, so methods that change the columns update all three together. Reads and writes outside
 * the grid are refused or ignored.
 */
#include "platform/framework/controls/GridControl.h"
#include <algorithm>

namespace {
using Row = std::vector<WideText>;
}

// Kept rows retain their text and added rows are blank. A count below 1 becomes 1.
void GridControl::SetRowCount(int32_t rows) {
  GridState& state = State();
  state.rows.resize(static_cast<size_t>(std::max(1, rows)), Row(static_cast<size_t>(state.columnCount)));
}

// Fewer columns drop the cells on the right for good; added ones are blank and get the default
// width.
void GridControl::SetColumnCount(int32_t columns) {
  GridState& state = State();
  state.columnCount = std::max(1, columns);
  const auto count = static_cast<size_t>(state.columnCount);
  for (Row& row : state.rows) row.resize(count);
  state.columnWidths.resize(count, state.defaultColumnWidth);
}

bool GridControl::InGrid(int32_t row, int32_t column) const {
  return row >= 0 && column >= 0 && row < RowCount() && column < ColumnCount();
}

bool GridControl::SetCellText(int32_t row, int32_t column, std::u16string_view text) {
  if (!InGrid(row, column)) return false;
  // Assigned in place: a cell that had room for the text keeps it.
  State().rows[static_cast<size_t>(row)][static_cast<size_t>(column)].assign(text);
  return true;
}

WideText GridControl::CellText(int32_t row, int32_t column) const {
  if (!InGrid(row, column)) return {};
  return State().rows[static_cast<size_t>(row)][static_cast<size_t>(column)];
}

void GridControl::ClearCells() {
  for (Row& row : State().rows)
    for (WideText& cell : row) cell.clear();
}

int32_t GridControl::InsertColumn(int32_t column) {
  GridState& state = State();
  // An index outside the grid appends: with 3 columns, both -1 and 7 insert at 3 and return 3.
  const int32_t at = column < 0 || column > state.columnCount ? state.columnCount : column;
  for (Row& row : state.rows) row.insert(row.begin() + at, WideText());
  state.columnWidths.insert(state.columnWidths.begin() + at, state.defaultColumnWidth);
  ++state.columnCount;
  return at;
}

bool GridControl::DeleteColumn(int32_t column) {
  GridState& state = State();
  if (column < 0 || column >= state.columnCount) return false;
  for (Row& row : state.rows) row.erase(row.begin() + column);
  state.columnWidths.erase(state.columnWidths.begin() + column);
  --state.columnCount;
  return true;
}

int32_t GridControl::InsertRow(int32_t row) {
  GridState& state = State();
  const int32_t count = RowCount();
  // As for columns, an index outside the grid appends the row.
  const int32_t at = row < 0 || row > count ? count : row;
  state.rows.insert(state.rows.begin() + at, Row(static_cast<size_t>(state.columnCount)));
  return at;
}

bool GridControl::DeleteRow(int32_t row) {
  GridState& state = State();
  if (row < 0 || row >= RowCount()) return false;
  state.rows.erase(state.rows.begin() + row);
  return true;
}

void GridControl::SetColumnWidth(int32_t column, int32_t width) {
  if (column >= 0 && column < ColumnCount()) State().columnWidths[static_cast<size_t>(column)] = std::max(0, width);
}

int32_t GridControl::ColumnWidth(int32_t column) const {
  if (column < 0 || column >= ColumnCount()) return 0;
  return State().columnWidths[static_cast<size_t>(column)];
}

// Also resets every existing column, so widths set one by one must be set after this call.
void GridControl::SetDefaultColumnWidth(int32_t width) {
  GridState& state = State();
  state.defaultColumnWidth = std::max(0, width);
  std::fill(state.columnWidths.begin(), state.columnWidths.end(), state.defaultColumnWidth);
}

void GridControl::SetDefaultRowHeight(int32_t height) {
  GridState& state = State();
  // A row is at least 6 pixels taller than the line width: with a line width of 1, a height of 3
  // becomes 7.
  state.defaultRowHeight = std::max(height, state.gridLineWidth + 6);
}

// All rows share the default height; a row outside the grid gives 0.
int32_t GridControl::RowHeight(int32_t row) const { return row >= 0 && row < RowCount() ? DefaultRowHeight() : 0; }

void GridControl::SetGridLineWidth(int32_t width) {
  GridState& state = State();
  state.gridLineWidth = std::max(0, width);
  // Raises the row height when thicker lines need it but does not lower it again: a line width of
  // 4 forces at least 10, and going back to 1 leaves 10.
  state.defaultRowHeight = std::max(state.defaultRowHeight, state.gridLineWidth + 6);
}
