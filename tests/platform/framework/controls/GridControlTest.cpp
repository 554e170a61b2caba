/*
 * Checks the grid's counts, row heights and cell texts, mostly on a grid without a window, since
 * it keeps its table by itself. The order of calls matters: cells exist only within the current
 * counts, so a test sets those first. One test follows the table into a window and back, and the
 * last one bounds the time for filling a large grid.
 */
#include "platform/framework/controls/GridControl.h"
#include <gtest/gtest.h>
#include <array>
#include <chrono>
#include "tests/platform/framework/windows/TestForm.h"

namespace {

using GridControlTest = WindowTest;

TEST_F(GridControlTest, CountsSetBelowOneBecomeOneAndDeletingMayLeaveNone) {
  GridControl grid;
  grid.SetWholeRowSelection(true);
  grid.SetCellSelection(true);
  grid.SetFixedColumns(0);
  grid.SetColumnCount(0);
  grid.SetDefaultRowHeight(40);
  grid.SetFixedRows(1);
  grid.SetRowCount(1);
  EXPECT_EQ(grid.ColumnCount(), 1);
  EXPECT_EQ(grid.RowCount(), 1);
  // Setting a count raises it to at least 1, so -5 leaves one row. Deleting has no such floor and
  // can take the last column away.
  grid.SetRowCount(-5);
  EXPECT_EQ(grid.RowCount(), 1);
  EXPECT_TRUE(grid.DeleteColumn(0));
  EXPECT_EQ(grid.ColumnCount(), 0);
  // With no columns there is no cell to write, and the call reports that by returning false.
  // InsertColumn without a position then returns 0, the index of the new column.
  EXPECT_FALSE(grid.SetCellText(0, 0, u"x"));
  EXPECT_EQ(grid.InsertColumn(), 0);
  EXPECT_TRUE(grid.SetCellText(0, 0, u"条码"));
  EXPECT_EQ(grid.CellText(0, 0), u"条码");
  // Reading outside the table gives an empty text instead of failing.
  EXPECT_EQ(grid.CellText(5, 0), u"");
}

struct RowHeightCase {
  int32_t gridLineWidth;
  int32_t requested;
  int32_t expected;
};

// The smallest height is the line width plus 6. With a line of 1 that is 7, so 40 and 7 stay and 3
// and 0 become 7; with a line of 4, a request for 5 becomes 10.
constexpr std::array<RowHeightCase, 5> RowHeightCases{{
    {1, 40, 40}, {1, 7, 7}, {1, 3, 7}, {1, 0, 7}, {4, 5, 10},
}};

TEST_F(GridControlTest, EveryRowIsAtLeastItsGridLinePlusSix) {
  for (const RowHeightCase& c : RowHeightCases) {
    GridControl grid;
    grid.SetGridLineWidth(c.gridLineWidth);
    grid.SetDefaultRowHeight(c.requested);
    EXPECT_EQ(grid.DefaultRowHeight(), c.expected) << c.gridLineWidth << " / " << c.requested;
    EXPECT_EQ(grid.RowHeight(0), c.expected);
  }
  GridControl grid;
  grid.SetDefaultRowHeight(8);
  // The floor is applied again when the line changes: 5 + 6 = 11 replaces the 8 set before.
  grid.SetGridLineWidth(5);  // a wider line raises the rows with it
  EXPECT_EQ(grid.DefaultRowHeight(), 11);
}

TEST_F(GridControlTest, InsertDeleteAndClearKeepCellsInPlace) {
  GridControl grid;
  grid.SetColumnCount(2);
  grid.SetRowCount(3);
  grid.SetCellText(0, 0, u"A");
  grid.SetCellText(0, 1, u"B");
  grid.SetCellText(1, 0, u"1");
  grid.SetCellText(1, 1, u"2");
  grid.SetDefaultColumnWidth(100);
  // Inserting at 1 pushes "B" from column 1 to column 2, and the new column takes the default
  // width of 100.
  EXPECT_EQ(grid.InsertColumn(1), 1);
  EXPECT_EQ(grid.CellText(0, 2), u"B");
  EXPECT_EQ(grid.ColumnWidth(1), 100);
  EXPECT_TRUE(grid.DeleteRow(0));
  EXPECT_EQ(grid.CellText(0, 0), u"1");
  EXPECT_EQ(grid.RowCount(), 2);
  // Empties the texts but keeps the 2 rows and 3 columns. Column 3 is therefore one past the end,
  // and deleting it is refused.
  grid.ClearCells();
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.ColumnCount(), 3);
  EXPECT_EQ(grid.CellText(0, 0), u"");
  EXPECT_FALSE(grid.DeleteColumn(3));
}

TEST_F(GridControlTest, SettingsMadeBeforeCreationReachTheWindowAndLaterCellsGoToIt) {
  TestForm form;
  GridControl grid;
  grid.SetColumnCount(2);
  grid.SetCellText(0, 1, u"标题");
  form.build = [&](TestForm& f) { grid.Create(f, {14, 88, 389, 229}, 132); };
  form.Create(nullptr);
  EXPECT_EQ(grid.CellText(0, 1), u"标题");
  // Made while the window exists, so these changes belong to it and are lost on Close. The title
  // set before creation is still in the handle afterwards.
  grid.SetRowCount(3);
  grid.SetCellText(2, 0, u"x");
  form.Close();
  EXPECT_EQ(grid.RowCount(), 1) << "what the window held goes with it";
  EXPECT_EQ(grid.CellText(0, 1), u"标题");
}

TEST_F(GridControlTest, HundredThousandRowsOfFiveColumnsFillQuickly) {
  GridControl grid;
  grid.SetColumnCount(5);
  const auto start = std::chrono::steady_clock::now();
  // One heading row and 100000 data rows. The loop makes 500000 writes, and together with this
  // resize they must take less than 3 seconds of real time.
  grid.SetRowCount(100001);
  for (int32_t row = 1; row <= 100000; ++row)
    for (int32_t column = 0; column < 5; ++column) grid.SetCellText(row, column, u"6920927143");
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(grid.CellText(100000, 4), u"6920927143");
  EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), 3000);
  grid.ClearCells();
  EXPECT_EQ(grid.RowCount(), 100001);
}

}  // namespace
