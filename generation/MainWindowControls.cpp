#include <array>
#include "generation/MainWindow.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/windows/DpiScale.h"

namespace {

constexpr std::u16string_view F9 = u"微软雅黑, 9, 0, 0, 0, 0, 0";
constexpr std::u16string_view HintText = u"更多插件与使用教程，请到 tavrik.example 的发布页查看";

// The settings of each kind beyond caption, font and colours, made before its window exists.
void SetUpStart(MainWindow& w) { w.StartButton.SetEnabled(true); }
void SetUpColumnCombo(MainWindow& w) { w.ColumnCombo.SetEditable(false); }
void SetUpBindingLabel(MainWindow& w) { w.BindingLabel.SetWordWrap(true); }
void SetUpWrapCountLabel(MainWindow& w) { w.WrapCountLabel.SetCentred(true); }
void SetUpPaged(MainWindow& w) { w.PagedCheck.SetChecked(false); }

template <EditBox MainWindow::*Edit>
void SetUpIntegerEdit(MainWindow& w) {
  EditBox& edit = w.*Edit;
  edit.SetMultiLine(false);
  edit.SetInputMode(EditInputMode::Integer);
  edit.SetCentred(true);
}

void SetUpProgressLabel(MainWindow& w) {
  w.ProgressLabel.SetCentred(true);
  w.ProgressLabel.SetWordWrap(true);
}

void SetUpGrid(MainWindow& w) {
  GridControl& grid = w.Grid;
  grid.SetWholeRowSelection(true);
  grid.SetCellSelection(true);
  grid.SetFixedColumns(0);
  grid.SetColumnCount(0);
  grid.SetFontText(F9);
  grid.SetDefaultRowHeight(MainWindow::GridRowHeight);
  grid.SetFixedRows(1);
  grid.SetRowCount(1);
}

using Row = WindowControlRow<MainWindow>;
using MW = MainWindow;
constexpr ControlEvent Click = ControlEvent::Click;
constexpr ControlEvent Press = ControlEvent::LeftButtonDown;
constexpr ControlEvent None = ControlEvent::None;

// Controls 101 to 132, in creation order: member, look (id, caption, rectangle as left, top,
// width, height, font, in the settings group, hidden, colours), bound event, the step a click
// runs, the kind's settings. The bindings are made in this order too.
constexpr std::array<Row, MainWindow::ControlCount> ControlTable{{
    {ControlOf<&MW::ExportButton>, {101, u"导出数据", {416, 32, 87, 37}, u"微软雅黑, 9, 0, 1, 0, 0, 0", false, false, 0x00FF00}, Click, &MW::ExportCsv},
    {ControlOf<&MW::ImportCsvButton>, {102, u"导入表格CSV数据", {293, 32, 117, 37}, F9, false, false}, Click, &MW::ImportCsv},
    {ControlOf<&MW::StartButton>, {103, u"开始生成\r\n(绑定后全选)", {314, 448, 181, 83}, F9, false, false}, Click, &MW::RunGeneration, SetUpStart},
    {ControlOf<&MW::ColumnCombo>, {104, u"", {419, 111, 85, 35}, F9, false, false}, None, nullptr, SetUpColumnCombo},
    {ControlOf<&MW::BindBarcodeButton>, {105, u"绑定条形码", {419, 245, 85, 32}, F9, false, false}, Click, &MW::BindBarcode},
    {ControlOf<&MW::BindQrCodeButton>, {106, u"绑定二维码", {419, 209, 85, 32}, F9, false, false}, Click, &MW::BindQrCode},
    {ControlOf<&MW::BindPictureButton>, {107, u"绑定图片", {419, 173, 85, 32}, F9, false, false}, Click, &MW::BindPicture},
    {ControlOf<&MW::ResetButton>, {108, u"初始化", {29, 32, 50, 37}, F9, false, false}, Click, &MW::ResetTable},
    {ControlOf<&MW::MattingFolderButton>, {109, u"导入批量抠图", {83, 32, 97, 37}, F9, false, false}, Click, &MW::ImportMattingFolder},
    {ControlOf<&MW::PictureFolderButton>, {110, u"导入图片类文件", {185, 32, 103, 37}, F9, false, false}, Click, &MW::ImportPictureFolder},
    {ControlOf<&MW::UnbindButton>, {111, u"解除绑定", {419, 282, 85, 32}, F9, false, false}, Click, &MW::Unbind},
    {ControlOf<&MW::BindTextButton>, {112, u"绑定文本", {419, 137, 85, 32}, F9, false, false}, Click, &MW::BindText},
    {ControlOf<&MW::BindingGroup>, {113, u"绑定区", {414, 87, 96, 235}, F9, false, false}},
    {ControlOf<&MW::BindingLabel>, {114, u"", {14, 327, 491, 37}, F9, false, false}, Press, nullptr, SetUpBindingLabel},
    {ControlOf<&MW::ImportGroup>, {115, u"导入文件", {15, 11, 495, 64}, F9, false, false}},
    {ControlOf<&MW::VerticalSpacingEdit>, {116, u"0", {84, 431, 71, 27}, F9, false, false}, None, nullptr,
     SetUpIntegerEdit<&MW::VerticalSpacingEdit>},
    {ControlOf<&MW::HorizontalSpacingEdit>, {117, u"0", {84, 399, 72, 27}, F9, false, false}, None, nullptr,
     SetUpIntegerEdit<&MW::HorizontalSpacingEdit>},
    {ControlOf<&MW::WrapCountEdit>, {118, u"5", {203, 401, 42, 27}, F9, false, false}, None, nullptr,
     SetUpIntegerEdit<&MW::WrapCountEdit>},
    {ControlOf<&MW::VerticalSpacingLabel>, {119, u"垂直间距", {28, 425, 85, 37}, F9, false, false}, Press},
    {ControlOf<&MW::HorizontalSpacingLabel>, {120, u"水平间距", {28, 395, 85, 37}, F9, false, false}, Press},
    {ControlOf<&MW::WrapCountLabel>, {121, u"到第               个换行", {157, 401, 145, 27}, F9, false, false}, Press, nullptr,
     SetUpWrapCountLabel},
    {ControlOf<&MW::PagedCheck>, {122, u"分页", {201, 440, 69, 16}, F9, false, false}, None, nullptr, SetUpPaged},
    {ControlOf<&MW::SettingsGroup>, {123, u"参数设置", {14, 370, 495, 165}, F9, false, false}},
    {ControlOf<&MW::ProgressLabel>, {124, u"湖上西风斜日，荷花落尽红英。", {16, 107, 245, 33}, u"微软雅黑, 8, 0, 0, 0, 0, 0", true, false},
     Press, nullptr, SetUpProgressLabel},
    {ControlOf<&MW::BarcodeSettingsButton>, {125, u"条形码设置", {299, 29, 90, 37}, F9, true, false}, Click, &MW::OpenBarcodeSettings},
    {ControlOf<&MW::QrSettingsButton>, {126, u"二维码设置", {395, 29, 85, 37}, F9, true, false}, Click, &MW::OpenQrSettings},
    {ControlOf<&MW::ProgressBar>, {127, u"", {11, 144, 283, 16}, u"", true, true}},
    {ControlOf<&MW::TutorialLink>, {128, u"查看使用教程~", {345, 537, 181, 21}, u"微软雅黑, 10, 0, 1, 0, 0, 0", false, false, 0xFF0000},
     Press},
    {ControlOf<&MW::HintLabel>, {129, HintText, {13, 541, 496, 16}, F9, false, false}, Press},
    {ControlOf<&MW::QrPreview>, {130, u"", {291, 205, 112, 112}, u"", false, true, SystemColor, 0xFFFFFF}},
    {ControlOf<&MW::BarcodePreview>, {131, u"", {274, 90, 128, 59}, u"", false, true, SystemColor, 0xFFFFFF}},
    // The grid's font comes in its own order, with its kind's settings.
    {ControlOf<&MW::Grid>, {132, u"", {14, 88, 389, 229}, u"", false, false}, None, nullptr, SetUpGrid},
}};

static_assert([] {
  for (size_t i = 0; i < ControlTable.size(); ++i)
    if (ControlTable[i].look.id != MainWindow::FirstControlId + static_cast<int32_t>(i)) return false;
  return true;
}());

}  // namespace

std::array<Control*, MainWindow::ControlCount> MainWindow::Controls() {
  std::array<Control*, ControlCount> controls{};
  for (size_t i = 0; i < ControlTable.size(); ++i) controls[i] = &ControlTable[i].control(*this);
  return controls;
}

void MainWindow::BindEvents() {
  CreatedEvent.Bind(&MainWindow::OnStartup, EventTarget, 0);
  FirstActivationEvent.Bind(&MainWindow::OnSelfCheck, EventTarget, 0);
  AttachListener();
  for (const Row& row : ControlTable) {
    Control& control = row.control(*this);
    if (row.event == ControlEvent::Click)
      control.ClickEvent.Bind(&MainWindow::OnCommand, EventTarget, 0);
    else if (row.event == ControlEvent::LeftButtonDown)
      control.LeftButtonDownEvent.Bind(&MainWindow::OnLabelClicked, EventTarget, 0);
    else
      continue;
    control.AttachListener();
  }
}

void MainWindow::DispatchCommand(const ObjectBase* sender) {
  for (const Row& row : ControlTable)
    if (row.command && IsSameObject(sender, &row.control(*this))) {
      (this->*row.command)();
      return;
    }
}

void MainWindow::CreateControls() {
  BindEvents();
  for (const Row& row : ControlTable) SetUpControl(row.control(*this), row.look, row.setUp);
}

void MainWindow::SetUpControl(Control& control, const ControlTableRow& spec, void (*setUpKind)(MainWindow&)) {
  if (!spec.caption.empty()) control.SetText(spec.caption);
  if (!spec.font.empty()) control.SetFontText(spec.font);
  if (spec.textColor != SystemColor) control.SetTextColor(spec.textColor);
  if (spec.backColor != SystemColor) control.SetBackColor(spec.backColor);
  if (setUpKind) setUpKind(*this);
  if (spec.hidden) control.SetVisible(false);
  const WindowBase& parent = spec.inGroup ? static_cast<const WindowBase&>(SettingsGroup) : *this;
  control.Create(parent, Scale(spec.rect), spec.id);
}
