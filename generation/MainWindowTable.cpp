#include <optional>
#include <set>
#include <string>
#include <vector>
#include "generation/CsvTable.h"
#include "generation/MainWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/core/Clock.h"
#include "platform/framework/windows/FileDialog.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/ShellOpen.h"
#include "platform/base/TextCodec.h"

namespace {

constexpr int MaxResetRowDeletions = 100;
// Deeper than any real path can go.
constexpr int MaxFolderDepth = 64;
constexpr std::u16string_view CsvFilter = u"\r\n所有CSV文件|*.CSV;";

WideText Number(uint32_t value) { return WideFromAscii(std::to_string(value)); }

using ListedFolders = std::set<FileIdentity>;

// A folder's own entries first, then, for each subfolder in turn, everything below it. A folder
// already listed is not entered again: a link back to it (to "." or to a parent) would otherwise
// list the same entries again at every further level, twice as many each time with two links.
void AppendEntries(const WideText& folder, int depth, ListedFolders& listed, TextArray& out) {
  const size_t first = out.size();
  for (const WideText& name : ListFolder(folder)) out.push_back(folder + u"\\" + name);
  if (depth >= MaxFolderDepth) return;
  const size_t last = out.size();
  for (size_t i = first; i < last; ++i) {
    if (!IsFolder(out[i])) continue;
    const std::optional<FileIdentity> identity = IdentityOf(out[i]);
    if (identity && !listed.insert(*identity).second) continue;
    AppendEntries(WideText(out[i]), depth + 1, listed, out);
  }
}

WideText FullPath(const WideText& entry) { return entry; }

}  // namespace

// Ends as deleting every column and making `columns` new ones would; setting the count leaves the
// remaining cells in place, so a long table is not gone through once per column deleted and made.
void MainWindow::BlankGrid(int32_t columns) {
  Grid.ClearCells();
  Grid.SetColumnCount(columns);
  for (int32_t c = 0; c < columns; ++c) Grid.SetColumnWidth(c, GridColumnWidth);
}

void MainWindow::ClearTable() {
  BlankGrid(1);
  ColumnCombo.Clear();
}

void MainWindow::ResetTable() {
  NextColumnState = 1;
  PictureColumnCount = FileNameColumnCount = MattingColumnCount = 0;
  BlankGrid(1);
  ColumnCombo.Clear();
  BindingLabel.SetText(u"");
  // A table of more than 100 records keeps its further rows, emptied.
  for (int i = 0; i < MaxResetRowDeletions && Grid.RowCount() >= 2; ++i) Grid.DeleteRow(1);
}

void MainWindow::ImportCsv() {
  ClearTable();
  NextColumnState = 1;
  FileDialog dialog;
  dialog.SetFilter(CsvFilter);
  dialog.SetInitialFolder(GetDesktopFolder());
  if (!dialog.ShowOpen(Handle())) return;
  ByteBlock bytes;
  if (!ReadFileBytes(dialog.Path(), bytes)) bytes.clear();
  LoadCsvText(CsvTable::DecodeText(bytes));
}

void MainWindow::LoadCsvText(const WideText& text) {
  // Views into the text: each cell is copied once, into the grid.
  std::vector<std::u16string_view> lines;
  CsvTable::ForEachLine(text, [&](std::u16string_view line) { lines.push_back(line); });
  // Without a title line the table stays as the dialog left it: one empty column.
  if (lines.empty()) return;
  int32_t columns = 0;
  CsvTable::ForEachCell(lines[0], [&](std::u16string_view) { ++columns; });
  BlankGrid(columns);
  NextColumnState = 1;
  Grid.SetRowCount(static_cast<int32_t>(lines.size()));
  for (size_t i = 0; i < lines.size(); ++i) {
    int32_t j = 0;
    // Cells beyond the last column are dropped.
    CsvTable::ForEachCell(lines[i], [&](std::u16string_view cell) {
      if (j < columns) Grid.SetCellText(static_cast<int32_t>(i), j, cell);
      ++j;
    });
  }
  ++NextColumnState;
  ColumnCombo.Clear();
  for (int32_t c = 0; c < Grid.ColumnCount(); ++c) ColumnCombo.AddItem(Grid.CellText(0, c));
  ColumnCombo.SetSelectedIndex(0);
}

void MainWindow::ExportCsv() {
  ByteBlock bytes;
  for (int32_t r = 0; r < Grid.RowCount(); ++r) {
    TextArray cells;
    for (int32_t c = 0; c < Grid.ColumnCount(); ++c) cells.push_back(Grid.CellText(r, c));
    CsvTable::AppendLine(cells, bytes);
  }
  const LocalTime now = LocalTimeNow();
  const WideText name = CsvTable::ExportFileName({now.year, now.month, now.day, now.hour, now.minute, now.second});
  // A file that could not be made is reported, and nothing is opened in its name.
  if (!WriteFileBytes(name, bytes)) {
    ShowInfo(u"导出失败，无法写入文件: " + name);
    return;
  }
  ShellOpen(name);
}

TextArray MainWindow::ListFolderEntries(const WideText& folder) {
  TextArray entries;
  ListedFolders listed;
  if (const std::optional<FileIdentity> identity = IdentityOf(folder)) listed.insert(*identity);
  AppendEntries(folder, 0, listed, entries);
  return entries;
}

WideText MainWindow::FileTitle(const WideText& path) {
  const size_t slash = path.rfind(u'\\');
  WideText title = slash == WideText::npos ? path : path.substr(slash + 1);
  const size_t dot = title.find(u'.');
  if (dot != WideText::npos) title.resize(dot);
  return title;
}

void MainWindow::AddFolderColumn(std::u16string_view prefix, uint32_t& counter, const TextArray& entries,
                                 const std::function<WideText(const WideText&)>& value, bool selectFirst) {
  if (NextColumnState == 1)
    Grid.SetRowCount(static_cast<int32_t>(entries.size()) + 1);
  else
    Grid.SetColumnWidth(Grid.InsertColumn(), GridColumnWidth);
  ++NextColumnState;
  ++counter;
  LastColumnTitle = WideText(prefix) + Number(counter);
  const int32_t column = Grid.ColumnCount() - 1;
  Grid.SetCellText(0, column, LastColumnTitle);
  // Entries beyond the last record are dropped.
  for (size_t i = 0; i < entries.size() && static_cast<int32_t>(i) + 1 < Grid.RowCount(); ++i)
    Grid.SetCellText(static_cast<int32_t>(i) + 1, column, value(entries[i]));
  NameColumnInList(column, LastColumnTitle);
  if (selectFirst) ColumnCombo.SetSelectedIndex(0);
}

// The list holds one item per named column, in column order: an appended column adds its item, a
// column taken over has its item replaced, so that an item's index stays its column's.
void MainWindow::NameColumnInList(int32_t column, const WideText& title) {
  if (column >= ColumnCombo.ItemCount()) {
    ColumnCombo.AddItem(title);
    return;
  }
  TextArray items;
  for (int32_t i = 0; i < column; ++i) items.push_back(ColumnCombo.ItemText(i));
  items.push_back(title);
  const int32_t selected = ColumnCombo.SelectedIndex();
  ColumnCombo.Clear();
  for (const WideText& item : items) ColumnCombo.AddItem(item);
  ColumnCombo.SetSelectedIndex(selected);
}

void MainWindow::ImportMattingFolder() {
  try {
    const WideText folder = BrowseForFolder(Handle(), u"请选择需要抠图文件夹");
    // A cancelled browser adds nothing.
    if (folder.empty()) return;
    const TextArray entries = ListFolderEntries(folder);
    if (NextColumnState == 1) Grid.SetDefaultColumnWidth(GridColumnWidth);
    AddFolderColumn(u"抠图", MattingColumnCount, entries, FullPath, true);
  } catch (const HostCallError&) {
    ShowInfo(u"错误");
  }
}

void MainWindow::ImportPictureFolder() {
  ImportOptionsWindow.ShowAt();
  NextColumnState = static_cast<uint32_t>(Grid.ColumnCount());
  const int32_t mode = SettingsFile::ReadInteger(SettingsFile::ImportMode);
  if (mode < 1 || mode > 3) return;
  const WideText folder = BrowseForFolder(Handle(), u"请选择图片文件夹");
  if (folder.empty()) return;
  const TextArray entries = ListFolderEntries(folder);
  if (mode != 1) AddFolderColumn(u"文件名字", FileNameColumnCount, entries, FileTitle, mode == 2);
  if (mode != 2) AddFolderColumn(u"图片", PictureColumnCount, entries, FullPath, true);
}
