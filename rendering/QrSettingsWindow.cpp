#include "rendering/QrSettingsWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/controls/ControlTableRow.h"
#include "platform/framework/controls/TableRowNames.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/windows/FileDialog.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

using namespace TableRowNames;

constexpr std::u16string_view Font10 = u"微软雅黑, 10, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font18 = u"微软雅黑, 18, 0, 0, 0, 0, 0";
constexpr std::u16string_view Font8 = u"微软雅黑, 8, 0, 0, 0, 0, 0";
constexpr std::u16string_view KindItems = u"位图二维码\n0\n矢量二维码\n0";
constexpr std::u16string_view LevelTooltip = u"1-10级，越高生成的二维码越慢，但是显示的内容可以更多";

// The settings of each kind beyond caption, font and colours, made again before each creation.
void NoPicture(PictureBox& box) { box.ClearPicture(); }

void MultiLineBox(EditBox& box) {
  box.SetMultiLine(true);
  box.SetVerticalScrollBar(true);
}

void KindList(ComboBox& combo) {
  combo.SetEditable(false);
  combo.SetItemListText(KindItems);
  combo.SetSelectedIndex(0);
}

void LevelRange(SliderBar& slider) {
  slider.SetRange(1, 10);
  slider.SetTickFrequency(1);
  slider.SetPosition(3);
  slider.SetTicksBelow(true);
  slider.SetSelection(true, 3, 3);
  slider.SetTooltip(LevelTooltip);
}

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

constexpr std::array<WindowControlRow<QrSettingsWindow>, QrSettingsWindow::ControlCount>
    QrSettingsWindow::ControlTable{{TAVRIK_QR_SETTINGS_MEMBERS(TAVRIK_CONTROL_ROW, TAVRIK_NO_CONTROL)}};

static_assert(IdsRunFrom(QrSettingsWindow::ControlTable, QrSettingsWindow::FirstControlId));

std::array<Control*, QrSettingsWindow::ControlCount> QrSettingsWindow::Controls() { return TableControls(*this); }

// Every setting is made again before each creation: a handle keeps what was set on it while it
// had no window (a caption changed after the window closed, say), and each showing must start
// from the table.
void QrSettingsWindow::CreateControls() {
  BindEvents();
  CreateTableControls(*this, ParametersGroup, RowLook::Restore);
}

void QrSettingsWindow::BindEvents() { BindTableEvents(*this, EventTarget); }

// Only the bitmap kind hides the level; no selection counts as the vector kind.
void QrSettingsWindow::ShowLevelForKind() {
  const bool vector = KindCombo.SelectedIndex() != 0;
  LevelLabel.SetVisible(vector);
  LevelSlider.SetVisible(vector);
}

// Unticking chooses nothing.
void QrSettingsWindow::ChooseLogoWhenTicked() {
  if (LogoCheck.IsChecked()) ChooseLogo();
}

// On cancel the previous path stays and so does the tick.
void QrSettingsWindow::ChooseLogo() {
  FileDialog dialog;
  dialog.SetDefaultExtension(u"png");
  dialog.SetInitialFolder(GetDesktopFolder());
  if (dialog.ShowOpen(Handle())) LogoPath = dialog.Path();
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
