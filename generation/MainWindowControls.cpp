#include <array>
#include "generation/MainWindow.h"
#include "platform/framework/windows/DpiScale.h"

namespace {

constexpr std::u16string_view F9 = u"微软雅黑, 9, 0, 0, 0, 0, 0";
constexpr std::u16string_view HintText = u"更多插件与使用教程，请到 tavrik.example 的发布页查看";

// One control of the window: design rectangle (left, top, width, height), parent and look.
struct ControlSpec {
  int32_t id;
  std::u16string_view caption;
  std::u16string_view font;
  WindowRect rect;
  bool inSettingsGroup = false;
  bool hidden = false;
  COLORREF textColor = SystemColor;
  COLORREF backColor = SystemColor;
};

// Controls 101 to 132, in creation order.
constexpr std::array<ControlSpec, MainWindow::ControlCount> ControlTable{{
    {101, u"导出数据", u"微软雅黑, 9, 0, 1, 0, 0, 0", {416, 32, 87, 37}, false, false, 0x00FF00},
    {102, u"导入表格CSV数据", F9, {293, 32, 117, 37}},
    {103, u"开始生成\r\n(绑定后全选)", F9, {314, 448, 181, 83}},
    {104, u"", F9, {419, 111, 85, 35}},
    {105, u"绑定条形码", F9, {419, 245, 85, 32}},
    {106, u"绑定二维码", F9, {419, 209, 85, 32}},
    {107, u"绑定图片", F9, {419, 173, 85, 32}},
    {108, u"初始化", F9, {29, 32, 50, 37}},
    {109, u"导入批量抠图", F9, {83, 32, 97, 37}},
    {110, u"导入图片类文件", F9, {185, 32, 103, 37}},
    {111, u"解除绑定", F9, {419, 282, 85, 32}},
    {112, u"绑定文本", F9, {419, 137, 85, 32}},
    {113, u"绑定区", F9, {414, 87, 96, 235}},
    {114, u"", F9, {14, 327, 491, 37}},
    {115, u"导入文件", F9, {15, 11, 495, 64}},
    {116, u"0", F9, {84, 431, 71, 27}},
    {117, u"0", F9, {84, 399, 72, 27}},
    {118, u"5", F9, {203, 401, 42, 27}},
    {119, u"垂直间距", F9, {28, 425, 85, 37}},
    {120, u"水平间距", F9, {28, 395, 85, 37}},
    {121, u"到第               个换行", F9, {157, 401, 145, 27}},
    {122, u"分页", F9, {201, 440, 69, 16}},
    {123, u"参数设置", F9, {14, 370, 495, 165}},
    {124, u"湖上西风斜日，荷花落尽红英。", u"微软雅黑, 8, 0, 0, 0, 0, 0", {16, 107, 245, 33}, true},
    {125, u"条形码设置", F9, {299, 29, 90, 37}, true},
    {126, u"二维码设置", F9, {395, 29, 85, 37}, true},
    {127, u"", u"", {11, 144, 283, 16}, true, true},
    {128, u"查看使用教程~", u"微软雅黑, 10, 0, 1, 0, 0, 0", {345, 537, 181, 21}, false, false, 0xFF0000},
    {129, HintText, F9, {13, 541, 496, 16}},
    {130, u"", u"", {291, 205, 112, 112}, false, true, SystemColor, 0xFFFFFF},
    {131, u"", u"", {274, 90, 128, 59}, false, true, SystemColor, 0xFFFFFF},
    {132, u"", u"", {14, 88, 389, 229}},  // its font comes in the grid's own order
}};

static_assert([] {
  for (size_t i = 0; i < ControlTable.size(); ++i)
    if (ControlTable[i].id != MainWindow::FirstControlId + static_cast<int32_t>(i)) return false;
  return true;
}());

enum class Binds { Click, LeftButtonDown };
struct EventSpec {
  int32_t id;
  Binds event;
};

// The controls' bindings, in the order they are made.
constexpr std::array<EventSpec, 20> EventTable{{
    {101, Binds::Click},          {102, Binds::Click},          {103, Binds::Click},
    {105, Binds::Click},          {106, Binds::Click},          {107, Binds::Click},
    {108, Binds::Click},          {109, Binds::Click},          {110, Binds::Click},
    {111, Binds::Click},          {112, Binds::Click},          {114, Binds::LeftButtonDown},
    {119, Binds::LeftButtonDown}, {120, Binds::LeftButtonDown}, {121, Binds::LeftButtonDown},
    {124, Binds::LeftButtonDown}, {125, Binds::Click},          {126, Binds::Click},
    {128, Binds::LeftButtonDown}, {129, Binds::LeftButtonDown},
}};


}  // namespace

void MainWindow::BindEvents() {
  CreatedEvent.Bind(&MainWindow::OnStartup, EventTarget, 0);
  FirstActivationEvent.Bind(&MainWindow::OnSelfCheck, EventTarget, 0);
  AttachListener();
  const auto controls = Controls();
  for (const EventSpec& e : EventTable) {
    Control& control = *controls[static_cast<size_t>(e.id - FirstControlId)];
    if (e.event == Binds::Click)
      control.ClickEvent.Bind(&MainWindow::OnCommand, EventTarget, 0);
    else
      control.LeftButtonDownEvent.Bind(&MainWindow::OnLabelClicked, EventTarget, 0);
    control.AttachListener();
  }
}

void MainWindow::CreateControls() {
  BindEvents();
  const auto controls = Controls();
  for (size_t i = 0; i < controls.size(); ++i) SetUpControl(i, *controls[i]);
}

void MainWindow::SetUpControl(size_t index, Control& control) {
  const ControlSpec& spec = ControlTable[index];
  if (!spec.caption.empty()) control.SetText(spec.caption);
  if (!spec.font.empty()) control.SetFontText(spec.font);
  if (spec.textColor != SystemColor) control.SetTextColor(spec.textColor);
  if (spec.backColor != SystemColor) control.SetBackColor(spec.backColor);
  SetUpKind(spec.id);
  if (spec.hidden) control.SetVisible(false);
  const WindowBase& parent = spec.inSettingsGroup ? static_cast<const WindowBase&>(SettingsGroup) : *this;
  control.Create(parent, Scale(spec.rect), spec.id);
}

// The settings of each kind beyond caption, font and colours, made before its window exists.
void MainWindow::SetUpKind(int32_t id) {
  switch (id) {
    case 103: StartButton.SetEnabled(true); break;
    case 104: ColumnCombo.SetEditable(false); break;
    case 114: BindingLabel.SetWordWrap(true); break;
    case 116: case 117: case 118: {
      EditBox& edit = id == 116 ? VerticalSpacingEdit : id == 117 ? HorizontalSpacingEdit : WrapCountEdit;
      edit.SetMultiLine(false);
      edit.SetInputMode(EditInputMode::Integer);
      edit.SetCentred(true);
      break;
    }
    case 121: WrapCountLabel.SetCentred(true); break;
    case 122: PagedCheck.SetChecked(false); break;
    case 124:
      ProgressLabel.SetCentred(true);
      ProgressLabel.SetWordWrap(true);
      break;
    case 132: SetUpGrid(); break;
    default: break;
  }
}

void MainWindow::SetUpGrid() {
  Grid.SetWholeRowSelection(true);
  Grid.SetCellSelection(true);
  Grid.SetFixedColumns(0);
  Grid.SetColumnCount(0);
  Grid.SetFontText(F9);
  Grid.SetDefaultRowHeight(GridRowHeight);
  Grid.SetFixedRows(1);
  Grid.SetRowCount(1);
}
