#pragma once
#include "platform/framework/events/OwnedEventTarget.h"
#include <array>
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/controls/GroupBox.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/PictureBox.h"
#include "platform/framework/controls/PushButton.h"
#include "platform/framework/controls/SliderBar.h"
#include "rendering/QrCodeGenerator.h"

// The dialog in which the user chooses how QR code columns are generated: bitmap or vector, the
// vector code's level, and an optional square or round logo for the bitmap code. "生成并保存参数"
// previews a bitmap code and stores the choices in section "2" of the settings file; "保存到桌面"
// writes the previewed code to the desktop. The window never reads the settings file: every
// showing starts from the initial states below.
class QrSettingsWindow : public ObjectClass<QrSettingsWindow, FormWindow> {
public:
  static constexpr std::u16string_view ClassName = u"QrSettingsWindow";
  static constexpr std::u16string_view Title = u"二维码设置";
  static constexpr int32_t DesignWidth = 524;
  static constexpr int32_t DesignHeight = 367;
  static constexpr int32_t FirstControlId = 101;
  static constexpr size_t ControlCount = 13;
  static constexpr std::u16string_view SampleText = u"https://tavrik.example/";
  static constexpr std::u16string_view SaveCaption = u"生成并保存参数";
  static constexpr std::u16string_view SavingCaption = u"正在保存";
  static constexpr std::u16string_view DesktopFileName = u"二维码.bmp";

  static auto Members() {
    return MemberList(
        ByIdentity(), Field(&QrSettingsWindow::LevelLabel), Field(&QrSettingsWindow::PreviewTitleLabel),
        Field(&QrSettingsWindow::KindTitleLabel), Field(&QrSettingsWindow::Preview),
        Field(&QrSettingsWindow::TextEdit), Field(&QrSettingsWindow::SaveToDesktopButton),
        Field(&QrSettingsWindow::SaveSettingsButton), Field(&QrSettingsWindow::LogoCheck),
        Field(&QrSettingsWindow::RoundLogoCheck), Field(&QrSettingsWindow::ParametersGroup),
        Field(&QrSettingsWindow::Generator), Field(&QrSettingsWindow::PreviewBytes),
        Field(&QrSettingsWindow::KindCombo), Field(&QrSettingsWindow::LevelSlider),
        Field(&QrSettingsWindow::TipLabel), Field(&QrSettingsWindow::LogoPath));
  }

  QrSettingsWindow();
  ~QrSettingsWindow() override;

  int32_t GetDesignWidth() const override;
  int32_t GetDesignHeight() const override;
  void CreateControls() override;
  void BindEvents() override;

  // Every member copied, the controls as handles onto the same windows.
  void CopyFrom(const QrSettingsWindow& other) { AssignFrom(other); }
  // The 13 controls in identifier order, 101 first.
  std::array<Control*, ControlCount> Controls();

  // Event handlers: the owner is this window, the sender the firing control; each returns 0.
  static int OnButtonClicked(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnLogoCheckClicked(ObjectBase* owner, ObjectBase* sender, int32_t tag);
  static int OnTypeSelected(ObjectBase* owner, ObjectBase* sender, int32_t tag);

  // Makes the bitmap code of the edit box's text (with the logo when box 108 is ticked) and
  // shows it.
  void RefreshPreview();

  Label LevelLabel;
  Label PreviewTitleLabel;
  Label KindTitleLabel;
  PictureBox Preview;
  EditBox TextEdit;
  PushButton SaveToDesktopButton;
  PushButton SaveSettingsButton;
  CheckBox LogoCheck;
  CheckBox RoundLogoCheck;
  GroupBox ParametersGroup;
  QrCodeGenerator Generator;
  ByteBlock PreviewBytes;
  ComboBox KindCombo;
  SliderBar LevelSlider;
  Label TipLabel;
  WideText LogoPath;
  OwnedEventTarget EventTarget;

private:
  void InitForm();
  void ApplyInitialStates();
  void ChooseLogo();
  void SaveToDesktop();
  void SaveSettings();
  ByteBlock LogoBytes() const;
};
