/*
 * Expands the window's control list into a compile-time table, supplying the font, hint text and
 * per-kind setup functions its rows name. CreateControls binds the form's and controls' events
 * first, then creates the controls from that table.
 */
#include <array>
#include "generation/MainWindow.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/controls/TableRowNames.h"

namespace {

using namespace TableRowNames;

constexpr std::u16string_view F9 = u"微软雅黑, 9, 0, 0, 0, 0, 0";
constexpr std::u16string_view HintText = u"更多插件与使用教程，请到 tavrik.example 的发布页查看";

// The settings of each kind beyond caption, font and colours, made before its window exists.
void Enabled(PushButton& button) { button.SetEnabled(true); }
// Not editable, because the binding commands use the selected index as a grid column.
void DropDownList(ComboBox& combo) { combo.SetEditable(false); }
void Centred(Label& label) { label.SetCentred(true); }

void IntegerEdit(EditBox& edit) {
  edit.SetMultiLine(false);
  edit.SetInputMode(EditInputMode::Integer);
  edit.SetCentred(true);
}

void CentredWrapped(Label& label) {
  label.SetCentred(true);
  label.SetWordWrap(true);
}

// Starts with no columns and only fixed row 0, which holds the column titles; records begin at row
// 1.
void GridSettings(GridControl& grid) {
  grid.SetWholeRowSelection(true);
  grid.SetCellSelection(true);
  grid.SetFixedColumns(0);
  grid.SetColumnCount(0);
  grid.SetFontText(F9);
  grid.SetDefaultRowHeight(MainWindow::GridRowHeight);
  grid.SetFixedRows(1);
  grid.SetRowCount(1);
}

}  // namespace

// One row per entry of the list, in its order; the bindings are made in this order too.
constexpr std::array<WindowControlRow<MainWindow>, MainWindow::ControlCount> MainWindow::ControlTable{
    {TAVRIK_MAIN_WINDOW_CONTROLS(TAVRIK_CONTROL_ROW)}};

// Identifiers must rise without gaps from 101, so a misnumbered row stops the build.
static_assert(IdsRunFrom(MainWindow::ControlTable, MainWindow::FirstControlId));

std::array<Control*, MainWindow::ControlCount> MainWindow::Controls() { return TableControls(*this); }

void MainWindow::BindEvents() {
  CreatedEvent.Bind(&MainWindow::OnStartup, EventTarget, 0);
  FirstActivationEvent.Bind(&MainWindow::OnSelfCheck, EventTarget, 0);
  AttachListener();
  BindTableEvents(*this, EventTarget);
}

void MainWindow::CreateControls() {
  BindEvents();
  // Rows flagged for the settings group, 124 to 127, follow the group's own row, 123.
  CreateTableControls(*this, SettingsGroup, RowLook::Overlay);
}
