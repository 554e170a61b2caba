#pragma once
#include <vector>
#include "platform/framework/controls/Control.h"

struct GridState {
  using CopiedOnly = void;
  std::vector<std::vector<WideText>> rows;  // every row holds one text per column
  int32_t columnCount = 1;
  std::vector<int32_t> columnWidths;
  int32_t defaultColumnWidth = 64;
  int32_t fixedRows = 0;
  int32_t fixedColumns = 0;
  int32_t defaultRowHeight = 20;
  int32_t gridLineWidth = 1;
  bool wholeRowSelection = false;
  bool cellSelection = true;

  GridState() : rows(1, std::vector<WideText>(1)), columnWidths(1, 64) {}
};

// A grid of texts. Setting a row or column count gives at least 1 (deleting can leave none);
// every row is at least its grid-line width plus 6 pixels high.
class GridControl : public ObjectClass<GridControl, Control> {
public:
  static constexpr std::u16string_view ClassName = u"GridControl";
  static auto Members() { return MemberList(Field(&GridControl::stored_)); }

  void SetRowCount(int32_t rows);
  int32_t RowCount() const { return static_cast<int32_t>(State().rows.size()); }
  void SetColumnCount(int32_t columns);
  int32_t ColumnCount() const { return State().columnCount; }
  void SetFixedRows(int32_t rows) { State().fixedRows = rows < 0 ? 0 : rows; }
  int32_t FixedRows() const { return State().fixedRows; }
  void SetFixedColumns(int32_t columns) { State().fixedColumns = columns < 0 ? 0 : columns; }
  int32_t FixedColumns() const { return State().fixedColumns; }

  // False (nothing changed) outside the grid.
  bool SetCellText(int32_t row, int32_t column, std::u16string_view text);
  WideText CellText(int32_t row, int32_t column) const;
  // Empties every cell; the counts stay.
  void ClearCells();

  // At `column` (-1 or past the end: appended); the new column's index.
  int32_t InsertColumn(int32_t column = -1);
  bool DeleteColumn(int32_t column);
  int32_t InsertRow(int32_t row = -1);
  bool DeleteRow(int32_t row);

  void SetColumnWidth(int32_t column, int32_t width);
  int32_t ColumnWidth(int32_t column) const;
  // The width of columns made from now on, given to every existing column too.
  void SetDefaultColumnWidth(int32_t width);
  int32_t DefaultColumnWidth() const { return State().defaultColumnWidth; }
  void SetDefaultRowHeight(int32_t height);
  int32_t DefaultRowHeight() const { return State().defaultRowHeight; }
  int32_t RowHeight(int32_t row) const;
  void SetGridLineWidth(int32_t width);
  int32_t GridLineWidth() const { return State().gridLineWidth; }
  void SetWholeRowSelection(bool on) { State().wholeRowSelection = on; }
  bool WholeRowSelection() const { return State().wholeRowSelection; }
  void SetCellSelection(bool on) { State().cellSelection = on; }
  bool CellSelection() const { return State().cellSelection; }

protected:
  std::any InitialState() const override { return stored_; }

private:
  GridState& State() { return KindState(stored_); }
  const GridState& State() const { return KindState(stored_); }
  bool InGrid(int32_t row, int32_t column) const;

  GridState stored_;
};
