#include "rendering/BarcodeSettingsWindow.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

constexpr std::u16string_view Font9 = u"微软雅黑, 9, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font10 = u"微软雅黑, 10, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font15 = u"微软雅黑, 15, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font18 = u"微软雅黑, 18, 0, 0, 0, 0, 0";

// Items and their numbers, one line each; only the position of the chosen item is used.
constexpr std::u16string_view KindList =
    u"EAN-13\n0\ncode128A\n1\ncode128B\n2\ncode128C\n3\nUPC_A (矢量)\n4\nCodeEAN13(矢量)\n0\n"
    u"Code128A(矢量)\n0\n更多类型-联系作者\n0";

// The controls in creation order (identifier order). The report viewer (118) and the painter
// (119) share one place; the viewer starts hidden and shows only while a report kind is chosen.
constexpr std::array<WindowControlRow<BarcodeSettingsWindow>, BarcodeSettingsWindow::ControlCount> Specs{{
    {ControlOf<&BarcodeSettingsWindow::BarHeightEdit>, {101, u"80", {174, 269, 48, 27}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::TopEdit>, {102, u"0", {107, 269, 48, 27}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::LeftEdit>, {103, u"0", {107, 237, 48, 27}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::KindCombo>, {104, u"", {15, 59, 239, 27}, Font15, false, false}},
    {ControlOf<&BarcodeSettingsWindow::KindTitleLabel>, {105, u"条形码类型选择", {49, 13, 171, 32}, Font18, false, false}},
    {ControlOf<&BarcodeSettingsWindow::ValueEdit>, {106, BarcodeSettingsWindow::SampleValue, {14, 97, 243, 37}, Font15, false, false}},
    {ControlOf<&BarcodeSettingsWindow::ExportButton>, {107, u"导出桌面", {483, 18, 85, 38}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::SaveButton>, {108, BarcodeSettingsWindow::SaveCaption, {67, 359, 123, 37}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::BarHeightLabel>, {109, u"条码高度", {171, 245, 60, 16}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::PositionLabel>, {110, u"\"条码位置", {33, 310, 69, 16}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::TopLabel>, {111, u"\"编码顶距", {32, 275, 117, 16}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::LeftLabel>, {112, u"\"编码左距", {32, 243, 117, 16}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::AngleLabel>, {113, u"旋转角度", {35, 210, 64, 16}, Font10, false, true}},
    {ControlOf<&BarcodeSettingsWindow::FontSizeLabel>, {114, u"字体大小", {38, 209, 64, 16}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::PositionEdit>, {115, u"100", {105, 303, 128, 27}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::AngleEdit>, {116, u"0", {110, 205, 128, 27}, u"", false, true}},
    {ControlOf<&BarcodeSettingsWindow::FontSizeEdit>, {117, u"11", {107, 205, 128, 27}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::Viewer>, {118, u"", {270, 61, 299, 337}, u"", false, true}},
    {ControlOf<&BarcodeSettingsWindow::Preview>, {119, u"", {270, 61, 299, 335}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::ShowTitleCheck>, {120, u"是否显示标题", {35, 173, 197, 24}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::HintLabel>, {121, BarcodeSettingsWindow::HintLabelText, {9, 412, 533, 28}, Font10, false, false}},
    {ControlOf<&BarcodeSettingsWindow::ParametersGroup>, {122, u"参数设置", {16, 145, 240, 198}, u"", false, false}},
    {ControlOf<&BarcodeSettingsWindow::FontNameEdit>, {123, u"宋体", {91, 27, 128, 27}, Font9, true, false}},
    {ControlOf<&BarcodeSettingsWindow::FontLabel>, {124, u"字体设置", {21, 32, 80, 16}, Font10, true, false}},
}};

constexpr COLORREF White = 0xFFFFFF;


}  // namespace

BarcodeSettingsWindow::BarcodeSettingsWindow() { InitForm(); }

void BarcodeSettingsWindow::InitForm() {
  EventTarget.Make(this);
  SetTitle(Title);
  SetIconId(0);
}

BarcodeSettingsWindow::~BarcodeSettingsWindow() {
  MarkBeingDestroyed();
  EventTarget.CutOff();
}

int32_t BarcodeSettingsWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t BarcodeSettingsWindow::GetDesignHeight() const { return Scale(DesignHeight); }

std::array<Control*, BarcodeSettingsWindow::ControlCount> BarcodeSettingsWindow::Controls() {
  std::array<Control*, ControlCount> controls{};
  for (size_t i = 0; i < Specs.size(); ++i) controls[i] = &Specs[i].control(*this);
  return controls;
}

void BarcodeSettingsWindow::CreateControls() {
  BindEvents();
  ApplyInitialStates();
  for (const auto& row : Specs) CreateFromRow(row.control(*this), row.look, *this, ParametersGroup);
}

// Every setting is made again before each creation: a handle keeps what was set on it while it
// had no window (the caption that the save sets after its wait, when the window was closed
// meanwhile), and each showing must start from the table.
void BarcodeSettingsWindow::ApplyInitialStates() {
  for (const auto& row : Specs) ApplyControlRow(row.control(*this), row.look);
  for (EditBox* box : {&BarHeightEdit, &TopEdit, &LeftEdit, &PositionEdit, &FontSizeEdit})
    box->SetInputMode(EditInputMode::Integer);
  AngleEdit.SetInputMode(EditInputMode::Decimal);
  for (EditBox* box : {&BarHeightEdit, &TopEdit, &LeftEdit, &ValueEdit, &PositionEdit, &AngleEdit, &FontSizeEdit,
                       &FontNameEdit})
    box->SetCentred(true);
  KindCombo.SetEditable(true);
  KindCombo.SetItemListText(KindList);
  KindCombo.SetSelectedIndex(0);
  Preview.SetBackColor(White);
  ShowTitleCheck.SetChecked(true);
  HintLabel.SetWordWrap(true);
}

void BarcodeSettingsWindow::BindEvents() {
  CreatedEvent.Bind(&BarcodeSettingsWindow::OnCreated, EventTarget, 0);
  AttachListener();
  KindCombo.SelectionEvent.Bind(&BarcodeSettingsWindow::OnTypeSelected, EventTarget, 0);
  KindCombo.AttachListener();
  for (PushButton* button : {&ExportButton, &SaveButton}) {
    button->ClickEvent.Bind(&BarcodeSettingsWindow::OnButtonClicked, EventTarget, 0);
    button->AttachListener();
  }
}

WideText BarcodeSettingsWindow::FontText() const { return FontNameEdit.Text() + u"," + FontSizeEdit.Text() + u",1"; }

int32_t BarcodeSettingsWindow::SelectedKind() const { return KindCombo.HasWindow() ? KindCombo.SelectedIndex() : -1; }
