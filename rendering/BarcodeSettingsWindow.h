#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include <array>
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/Painter.h"
#include "platform/framework/controls/PushButton.h"
#include "rendering/BarcodeDrawer.h"
#include "rendering/report/GrControls.h"
#include "rendering/BarcodeReport.h"
#include "rendering/report/GrReport.h"
#include "rendering/report/GrReportViewer.h"

// The window's controls, 101 to 124 in creation order, one row each:
//   X(kind, member, bound event, the step that event runs, the kind's settings made before the
//     window exists, {id, caption, rectangle as left, top, width, height, font, in the parameters
//     group, hidden, text colour, back colour})
// The window declares the members and lists them in Members() from it, and its control table
// (BarcodeSettingsWindow.cpp, where the events, fonts and kind settings named here are defined) is
// made from it. The report viewer (118) and the painter (119) share one place; the viewer starts
// hidden and shows only while a report kind is chosen.
#define TAVRIK_BARCODE_SETTINGS_CONTROLS(X) \
  X(EditBox,        BarHeightEdit,   None,   nullptr,                    IntegerBox, {101, u"80", {174, 269, 48, 27}, u"", false, false}) \
  X(EditBox,        TopEdit,         None,   nullptr,                    IntegerBox, {102, u"0", {107, 269, 48, 27}, u"", false, false}) \
  X(EditBox,        LeftEdit,        None,   nullptr,                    IntegerBox, {103, u"0", {107, 237, 48, 27}, u"", false, false}) \
  X(ComboBox,       KindCombo,       Select, &Self::PreviewSelectedKind, KindList,   {104, u"", {15, 59, 239, 27}, Font15, false, false}) \
  X(Label,          KindTitleLabel,  None,   nullptr,                    nullptr,    {105, u"条形码类型选择", {49, 13, 171, 32}, Font18, false, false}) \
  X(EditBox,        ValueEdit,       None,   nullptr,                    CentredBox, {106, SampleValue, {14, 97, 243, 37}, Font15, false, false}) \
  X(PushButton,     ExportButton,    Click,  &Self::ExportToDesktop,     nullptr,    {107, u"导出桌面", {483, 18, 85, 38}, Font10, false, false}) \
  X(PushButton,     SaveButton,      Click,  &Self::SaveStyle,           nullptr,    {108, SaveCaption, {67, 359, 123, 37}, Font10, false, false}) \
  X(Label,          BarHeightLabel,  None,   nullptr,                    nullptr,    {109, u"条码高度", {171, 245, 60, 16}, Font10, false, false}) \
  X(Label,          PositionLabel,   None,   nullptr,                    nullptr,    {110, u"\"条码位置", {33, 310, 69, 16}, Font10, false, false}) \
  X(Label,          TopLabel,        None,   nullptr,                    nullptr,    {111, u"\"编码顶距", {32, 275, 117, 16}, Font10, false, false}) \
  X(Label,          LeftLabel,       None,   nullptr,                    nullptr,    {112, u"\"编码左距", {32, 243, 117, 16}, Font10, false, false}) \
  X(Label,          AngleLabel,      None,   nullptr,                    nullptr,    {113, u"旋转角度", {35, 210, 64, 16}, Font10, false, true}) \
  X(Label,          FontSizeLabel,   None,   nullptr,                    nullptr,    {114, u"字体大小", {38, 209, 64, 16}, Font10, false, false}) \
  X(EditBox,        PositionEdit,    None,   nullptr,                    IntegerBox, {115, u"100", {105, 303, 128, 27}, u"", false, false}) \
  X(EditBox,        AngleEdit,       None,   nullptr,                    DecimalBox, {116, u"0", {110, 205, 128, 27}, u"", false, true}) \
  X(EditBox,        FontSizeEdit,    None,   nullptr,                    IntegerBox, {117, u"11", {107, 205, 128, 27}, u"", false, false}) \
  X(GrReportViewer, Viewer,          None,   nullptr,                    nullptr,    {118, u"", {270, 61, 299, 337}, u"", false, true}) \
  X(Painter,        Preview,         None,   nullptr,                    nullptr,    {119, u"", {270, 61, 299, 335}, u"", false, false, SystemColor, White}) \
  X(CheckBox,       ShowTitleCheck,  None,   nullptr,                    Checked,    {120, u"是否显示标题", {35, 173, 197, 24}, Font10, false, false}) \
  X(Label,          HintLabel,       None,   nullptr,                    Wrapped,    {121, HintLabelText, {9, 412, 533, 28}, Font10, false, false}) \
  X(GroupBox,       ParametersGroup, None,   nullptr,                    nullptr,    {122, u"参数设置", {16, 145, 240, 198}, u"", false, false}) \
  X(EditBox,        FontNameEdit,    None,   nullptr,                    CentredBox, {123, u"宋体", {91, 27, 128, 27}, Font9, true, false}) \
  X(Label,          FontLabel,       None,   nullptr,                    nullptr,    {124, u"字体设置", {21, 32, 80, 16}, Font10, true, false})

// The dialog in which the user chooses how barcode columns are generated: the kind, the bar
// height, the offsets and font of the text line, the Code 128 text position and the rotation of
// the report kinds. It previews the kind on a sample value (the bitmap kinds through its own
// drawer in a painter; the report kinds through its own report object, shown live in the report
// component's display viewer where the painter stands), exports the preview to
// the desktop and stores the choices in section "1" of the settings file. It never reads that
// file: every showing starts from its control table.
class BarcodeSettingsWindow : public ObjectClass<BarcodeSettingsWindow, FormWindow> {
public:
  using Self = BarcodeSettingsWindow;
  static constexpr std::u16string_view ClassName = u"BarcodeSettingsWindow";
  static constexpr std::u16string_view Title = u"条形码设置";
  static constexpr int32_t DesignWidth = 583;
  static constexpr int32_t DesignHeight = 443;
  static constexpr size_t ControlCount = 0 TAVRIK_BARCODE_SETTINGS_CONTROLS(TAVRIK_CONTROL_COUNT);
  // The first kind rendered by the report component; the kinds before it are drawn as bitmaps.
  static constexpr int32_t FirstReportKind = 4;
  static constexpr std::u16string_view SampleValue = u"692092714327";
  static constexpr std::u16string_view SaveCaption = u"保存样式";
  static constexpr std::u16string_view SavedCaption = u"保存成功";
  static constexpr std::u16string_view AfterSaveCaption = u"保存";
  static constexpr uint32_t SavedCaptionMs = 500;
  static constexpr std::u16string_view BitmapFileName = u"条码.bmp";
  static constexpr std::u16string_view PdfFileName = u"条码.pdf";
  static constexpr std::u16string_view HintLabelText =
      u"提示：EAN-13格式是常用商品类型，需要12位数才能生成。联系：tavrik.example";
  static constexpr std::u16string_view ReportTemplatePath = BarcodeReport::TemplatePath;

  // The controls first, in table order, then the report holders and the drawer.
  static auto Members() {
    return MemberList(ByIdentity() TAVRIK_BARCODE_SETTINGS_CONTROLS(TAVRIK_CONTROL_FIELD), Field(&Self::ReportControls),
                      Field(&Self::ReportControl), Field(&Self::Report), Field(&Self::Drawer));
  }

  BarcodeSettingsWindow();
  ~BarcodeSettingsWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  // Every member copied in order: the controls as handles onto the same windows, the viewer as
  // its own copy makes it (site part and control object, never its event slots), the report
  // holders and the report sharing their objects, the drawer member by member.
  void CopyFrom(const BarcodeSettingsWindow& other) { AssignFrom(other); }
  // The controls in identifier order, 101 first.
  std::array<Control*, ControlCount> Controls();
  // Made from the list above; it drives the controls' creation, their event bindings and the
  // steps those events run.
  static const std::array<WindowControlRow<BarcodeSettingsWindow>, ControlCount> ControlTable;

  // The form's creation handler: the owner is this window, the sender the form; returns 0. The
  // controls' events run the steps their rows name.
  static int OnCreated(ObjectBase* owner, ObjectBase* sender, int32_t tag);

  // Builds the one-barcode report of the sample value on the window's own report object and
  // runs it in the viewer (stopped first when it was running).
  void RefreshReportPreview();
  // The font text of both drawing paths: name, size, bold on.
  WideText FontText() const;
  // The kind combo box's selection; -1 when there is none or the box has no window.
  int32_t SelectedKind() const;

  TAVRIK_BARCODE_SETTINGS_CONTROLS(TAVRIK_CONTROL_MEMBER)
  GrControls ReportControls;
  GrControl ReportControl;
  GrReport Report;
  BarcodeDrawer Drawer;
  OwnedEventTarget EventTarget;

private:
  void InitForm();
  void PreviewSelectedKind();
  void DrawBitmapPreview();
  void ShowControlsForKind(int32_t kind);
  void ExportToDesktop();
  void SaveStyle();
  void BuildBarcodeReport(const WideText& value);
  void ConnectViewer();
};
