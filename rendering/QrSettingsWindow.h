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
#include "platform/framework/controls/PictureBox.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/controls/SliderBar.h"
#include "rendering/QrCodeGenerator.h"

// The window's members in declaration order: the controls 101 to 113 in creation order, one row
// each, with the code generator and the preview's bytes between 110 and 111, where the member
// order that copies and streams follow has them:
//   X(kind, member, bound event, the step that event runs, the kind's settings made before the
//     window exists, {id, caption, rectangle as left, top, width, height, font, in the parameters
//     group, hidden, text colour, back colour})
//   M(type, member): a member that is no control
// The window declares the members and lists them in Members() from it, and its control table
// (QrSettingsWindow.cpp, where the events, fonts and kind settings named here are defined) is made
// from the X rows. The edit box's caption is its initial text; the picture box, the combo box and
// the slider have none.
#define TAVRIK_QR_SETTINGS_MEMBERS(X, M) \
  X(Label,      LevelLabel,          None,   nullptr,                     nullptr,      {101, u"矢量二维码显示等级", {101, 205, 121, 32}, Font10, false, true}) \
  X(Label,      PreviewTitleLabel,   None,   nullptr,                     nullptr,      {102, u"二维码效果展示", {307, 55, 171, 32}, Font10, false, false}) \
  X(Label,      KindTitleLabel,      None,   nullptr,                     nullptr,      {103, u"二维码类型设置", {35, 23, 171, 32}, Font18, false, false}) \
  X(PictureBox, Preview,             None,   nullptr,                     NoPicture,    {104, u"", {301, 90, 203, 179}, u"", false, false}) \
  X(EditBox,    TextEdit,            None,   nullptr,                     MultiLineBox, {105, SampleText, {39, 132, 224, 48}, u"", false, false}) \
  X(PushButton, SaveToDesktopButton, Click,  &Self::SaveToDesktop,        nullptr,      {106, u"保存到桌面", {345, 280, 117, 43}, Font10, false, false}) \
  X(PushButton, SaveSettingsButton,  Click,  &Self::SaveSettings,         nullptr,      {107, SaveCaption, {87, 280, 129, 43}, Font10, false, false}) \
  X(CheckBox,   LogoCheck,           Click,  &Self::ChooseLogoWhenTicked, Unchecked,    {108, u"是否带Logo", {46, 189, 90, 19}, Font10, false, false}) \
  X(CheckBox,   RoundLogoCheck,      Click,  nullptr,                     Unchecked,    {109, u"是否圆形Logo", {158, 189, 123, 19}, Font10, false, false}) \
  X(GroupBox,   ParametersGroup,     None,   nullptr,                     nullptr,      {110, u"参数设置", {20, 75, 267, 193}, Font10, false, false}) \
  M(QrCodeGenerator, Generator) \
  M(ByteBlock, PreviewBytes) \
  X(ComboBox,   KindCombo,           Select, &Self::ShowLevelForKind,     KindList,     {111, u"", {21, 28, 224, 27}, Font10, true, false}) \
  X(SliderBar,  LevelSlider,         None,   nullptr,                     LevelRange,   {112, u"", {37, 161, 192, 27}, u"", true, true}) \
  X(Label,      TipLabel,            None,   nullptr,                     nullptr,      {113, u"提示：矢量二维码目前没有设置logo功能，生成速度较慢，如果功能需要定制可以联系我哦", {25, 343, 491, 16}, Font8, false, false})

// The dialog in which the user chooses how QR code columns are generated: bitmap or vector, the
// vector code's level, and an optional square or round logo for the bitmap code. "生成并保存参数"
// previews a bitmap code and stores the choices in section "2" of the settings file; "保存到桌面"
// writes the previewed code to the desktop. The window never reads the settings file: every
// showing starts from its control table.
class QrSettingsWindow : public ObjectClass<QrSettingsWindow, FormWindow> {
public:
  using Self = QrSettingsWindow;
  static constexpr std::u16string_view ClassName = u"QrSettingsWindow";
  static constexpr std::u16string_view Title = u"二维码设置";
  static constexpr int32_t DesignWidth = 524;
  static constexpr int32_t DesignHeight = 367;
  static constexpr int32_t FirstControlId = 101;
  static constexpr size_t ControlCount = 0 TAVRIK_QR_SETTINGS_MEMBERS(TAVRIK_CONTROL_COUNT, TAVRIK_NO_CONTROL);
  static constexpr std::u16string_view SampleText = u"https://tavrik.example/";
  static constexpr std::u16string_view SaveCaption = u"生成并保存参数";
  static constexpr std::u16string_view SavingCaption = u"正在保存";
  static constexpr std::u16string_view DesktopFileName = u"二维码.bmp";

  static auto Members() {
    return MemberList(ByIdentity() TAVRIK_QR_SETTINGS_MEMBERS(TAVRIK_CONTROL_FIELD, TAVRIK_CONTROL_FIELD),
                      Field(&Self::LogoPath));
  }

  QrSettingsWindow();
  ~QrSettingsWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  // Every member copied, the controls as handles onto the same windows.
  void CopyFrom(const QrSettingsWindow& other) { AssignFrom(other); }
  // The controls in identifier order, 101 first.
  std::array<Control*, ControlCount> Controls();
  // Made from the list above; it drives the controls' creation, their event bindings and the
  // steps those events run.
  static const std::array<WindowControlRow<QrSettingsWindow>, ControlCount> ControlTable;

  // Makes the bitmap code of the edit box's text (with the logo when box 108 is ticked) and
  // shows it.
  void RefreshPreview();

  TAVRIK_QR_SETTINGS_MEMBERS(TAVRIK_CONTROL_MEMBER, TAVRIK_CONTROL_MEMBER)
  WideText LogoPath;
  OwnedEventTarget EventTarget;

private:
  void InitForm();
  void ShowLevelForKind();
  void ChooseLogoWhenTicked();
  void ChooseLogo();
  void SaveToDesktop();
  void SaveSettings();
  ByteBlock LogoBytes() const;
};
