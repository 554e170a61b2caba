#include "rendering/QrSettingsWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/windows/FileDialog.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

constexpr std::u16string_view Font10 = u"微软雅黑, 10, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font18 = u"微软雅黑, 18, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font8 = u"微软雅黑, 8, 0, 0, 0, 0, 0";
constexpr std::u16string_view KindList = u"位图二维码\n0\n矢量二维码\n0";
constexpr std::u16string_view LevelTooltip = u"1-10级，越高生成的二维码越慢，但是显示的内容可以更多";

// Controls 101 to 113 in creation order. The edit box's caption is its initial text; the picture
// box, the combo box and the slider have none.
constexpr std::array<WindowControlRow<QrSettingsWindow>, QrSettingsWindow::ControlCount> Specs{{
    {ControlOf<&QrSettingsWindow::LevelLabel>, {101, u"矢量二维码显示等级", {101, 205, 121, 32}, Font10, false, true}},
    {ControlOf<&QrSettingsWindow::PreviewTitleLabel>, {102, u"二维码效果展示", {307, 55, 171, 32}, Font10, false, false}},
    {ControlOf<&QrSettingsWindow::KindTitleLabel>, {103, u"二维码类型设置", {35, 23, 171, 32}, Font18, false, false}},
    {ControlOf<&QrSettingsWindow::Preview>, {104, u"", {301, 90, 203, 179}, u"", false, false}},
    {ControlOf<&QrSettingsWindow::TextEdit>, {105, QrSettingsWindow::SampleText, {39, 132, 224, 48}, u"", false, false}},
    {ControlOf<&QrSettingsWindow::SaveToDesktopButton>, {106, u"保存到桌面", {345, 280, 117, 43}, Font10, false, false}},
    {ControlOf<&QrSettingsWindow::SaveSettingsButton>, {107, QrSettingsWindow::SaveCaption, {87, 280, 129, 43}, Font10, false, false}},
    {ControlOf<&QrSettingsWindow::LogoCheck>, {108, u"是否带Logo", {46, 189, 90, 19}, Font10, false, false}},
    {ControlOf<&QrSettingsWindow::RoundLogoCheck>, {109, u"是否圆形Logo", {158, 189, 123, 19}, Font10, false, false}},
    {ControlOf<&QrSettingsWindow::ParametersGroup>, {110, u"参数设置", {20, 75, 267, 193}, Font10, false, false}},
    {ControlOf<&QrSettingsWindow::KindCombo>, {111, u"", {21, 28, 224, 27}, Font10, true, false}},
    {ControlOf<&QrSettingsWindow::LevelSlider>, {112, u"", {37, 161, 192, 27}, u"", true, true}},
    {ControlOf<&QrSettingsWindow::TipLabel>, {113, u"提示：矢量二维码目前没有设置logo功能，生成速度较慢，如果功能需要定制可以联系我哦", {25, 343, 491, 16},
     Font8, false, false}},
}};


WideText Flag(const CheckBox& box) { return box.IsChecked() ? u"1" : u"0"; }

WideText Decimal(int32_t value) {
  const std::string digits = std::to_string(value);
  return WideText(digits.begin(), digits.end());
}

}  // namespace

QrSettingsWindow::QrSettingsWindow() { InitForm(); }

void QrSettingsWindow::InitForm() {
  EventTarget.Make(this);
  SetTitle(Title);
  SetIconId(0);
}

QrSettingsWindow::~QrSettingsWindow() {
  MarkBeingDestroyed();
  EventTarget.CutOff();
}

int32_t QrSettingsWindow::GetDesignWidth() const { return Scale(DesignWidth); }
int32_t QrSettingsWindow::GetDesignHeight() const { return Scale(DesignHeight); }

std::array<Control*, QrSettingsWindow::ControlCount> QrSettingsWindow::Controls() {
  std::array<Control*, ControlCount> controls{};
  for (size_t i = 0; i < Specs.size(); ++i) controls[i] = &Specs[i].control(*this);
  return controls;
}

void QrSettingsWindow::CreateControls() {
  BindEvents();
  ApplyInitialStates();
  for (const auto& row : Specs) CreateFromRow(row.control(*this), row.look, *this, ParametersGroup);
}

// Every setting is made again before each creation: a handle keeps what was set on it while it
// had no window (a caption changed after the window closed, say), and each showing must start
// from the table.
void QrSettingsWindow::ApplyInitialStates() {
  for (const auto& row : Specs) ApplyControlRow(row.control(*this), row.look);
  Preview.ClearPicture();
  TextEdit.SetMultiLine(true);
  TextEdit.SetVerticalScrollBar(true);
  LogoCheck.SetChecked(false);
  RoundLogoCheck.SetChecked(false);
  KindCombo.SetEditable(false);
  KindCombo.SetItemListText(KindList);
  KindCombo.SetSelectedIndex(0);
  LevelSlider.SetRange(1, 10);
  LevelSlider.SetTickFrequency(1);
  LevelSlider.SetPosition(3);
  LevelSlider.SetTicksBelow(true);
  LevelSlider.SetSelection(true, 3, 3);
  LevelSlider.SetTooltip(LevelTooltip);
}

void QrSettingsWindow::BindEvents() {
  for (PushButton* button : {&SaveToDesktopButton, &SaveSettingsButton}) {
    button->ClickEvent.Bind(&QrSettingsWindow::OnButtonClicked, EventTarget, 0);
    button->AttachListener();
  }
  for (CheckBox* box : {&LogoCheck, &RoundLogoCheck}) {
    box->ClickEvent.Bind(&QrSettingsWindow::OnLogoCheckClicked, EventTarget, 0);
    box->AttachListener();
  }
  KindCombo.SelectionEvent.Bind(&QrSettingsWindow::OnTypeSelected, EventTarget, 0);
  KindCombo.AttachListener();
}

int QrSettingsWindow::OnTypeSelected(ObjectBase* owner, ObjectBase* sender, int32_t) {
  auto& window = static_cast<QrSettingsWindow&>(*owner);
  if (!IsSameObject(sender, &window.KindCombo)) return 0;
  // Only the bitmap kind hides the level; no selection counts as the vector kind.
  const bool vector = window.KindCombo.SelectedIndex() != 0;
  window.LevelLabel.SetVisible(vector);
  window.LevelSlider.SetVisible(vector);
  return 0;
}

int QrSettingsWindow::OnLogoCheckClicked(ObjectBase* owner, ObjectBase* sender, int32_t) {
  auto& window = static_cast<QrSettingsWindow&>(*owner);
  if (IsSameObject(sender, &window.LogoCheck) && window.LogoCheck.IsChecked()) window.ChooseLogo();
  return 0;
}

// On cancel the previous path stays and so does the tick.
void QrSettingsWindow::ChooseLogo() {
  FileDialog dialog;
  dialog.SetDefaultExtension(u"png");
  dialog.SetInitialFolder(GetDesktopFolder());
  if (dialog.ShowOpen(Handle())) LogoPath = dialog.Path();
}

int QrSettingsWindow::OnButtonClicked(ObjectBase* owner, ObjectBase* sender, int32_t) {
  auto& window = static_cast<QrSettingsWindow&>(*owner);
  if (IsSameObject(sender, &window.SaveToDesktopButton)) window.SaveToDesktop();
  if (IsSameObject(sender, &window.SaveSettingsButton)) window.SaveSettings();
  return 0;
}

// The picture of the last preview. Without one (no preview yet, or a text that could not be
// encoded) nothing is written, so that an earlier file of that name is not emptied.
void QrSettingsWindow::SaveToDesktop() {
  if (Generator.ImageBytes.empty()) return;
  Generator.SaveToFile(GetDesktopFolder() + WideText(DesktopFileName));
}

void QrSettingsWindow::SaveSettings() {
  SaveSettingsButton.SetText(SavingCaption);
  RefreshPreview();
  SettingsFile::WriteQrStyle({Decimal(KindCombo.HasWindow() ? KindCombo.SelectedIndex() : -1), Flag(LogoCheck),
                              Flag(RoundLogoCheck), LogoPath, Decimal(LevelSlider.Position())});
  SaveSettingsButton.SetText(SaveCaption);
}

ByteBlock QrSettingsWindow::LogoBytes() const {
  ByteBlock bytes;
  if (!LogoPath.empty() && !ReadFileBytes(LogoPath, bytes)) bytes.clear();
  return bytes;
}

// Always the bitmap kind, whatever the combo box shows; the level plays no part.
void QrSettingsWindow::RefreshPreview() {
  const bool withLogo = LogoCheck.IsChecked();
  const ByteBlock logo = withLogo ? LogoBytes() : ByteBlock{};
  const int32_t round = withLogo ? (RoundLogoCheck.IsChecked() ? 1 : 0) : 1;
  PreviewBytes = Generator.MakeBitmap(TextEdit.Text(), 0, 0, 0, 0.0, 0.0, 0.0, logo, round, 0, 50.0, 50.0);
  if (PreviewBytes.empty())
    Preview.ClearPicture();
  else
    Preview.SetPictureBytes(PreviewBytes);
}
