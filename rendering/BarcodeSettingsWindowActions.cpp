#include <initializer_list>
#include <string>
#include "settings/SettingsFile.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/base/TextCodec.h"
#include "rendering/BarcodeSettingsWindow.h"

namespace {

WideText Decimal(int32_t value) {
  const std::string digits = std::to_string(value);
  return WideText(digits.begin(), digits.end());
}

}  // namespace

void BarcodeSettingsWindow::PreviewSelectedKind() {
  DrawBitmapPreview();
  const int32_t kind = SelectedKind();
  ShowControlsForKind(kind);
  if (kind >= FirstReportKind) RefreshReportPreview();
}

// The bitmap kinds draw through the window's own drawer: 0 EAN-13, any other index Code 128 in
// set index - 1 (the drawer takes every set but A and C as B, so the report kinds and "no
// selection" draw set B).
void BarcodeSettingsWindow::DrawBitmapPreview() {
  const int32_t kind = SelectedKind();
  WideText code = ValueEdit.Text();
  const WideText font = FontText();
  const int32_t barHeight = WtoI(BarHeightEdit.Text()), left = WtoI(LeftEdit.Text()), top = WtoI(TopEdit.Text());
  if (kind == 0)
    Drawer.DrawEan13(code, Preview, barHeight, left, top, font, u"");
  else
    Drawer.DrawCode128(code, Preview, kind - 1, barHeight, left, top, font, WtoI(PositionEdit.Text()), u"");
}

// A report kind shows its viewer, its rotation and the title box and hides the twelve controls
// that only the bitmap drawing reads; a bitmap kind (or no selection) the other way round. The
// painter shares the viewer's place and only the bitmap kinds draw into it, so it shows only with
// them: a report kind never leaves a set-B picture of the value where its own preview belongs.
void BarcodeSettingsWindow::ShowControlsForKind(int32_t kind) {
  const bool report = kind >= FirstReportKind;
  for (Control* control : std::initializer_list<Control*>{&Viewer, &ShowTitleCheck, &AngleLabel, &AngleEdit})
    control->SetVisible(report);
  for (Control* control : std::initializer_list<Control*>{&FontLabel, &FontSizeLabel, &LeftLabel, &TopLabel,
                                                          &BarHeightLabel, &PositionLabel, &FontNameEdit,
                                                          &FontSizeEdit, &LeftEdit, &TopEdit, &PositionEdit,
                                                          &BarHeightEdit})
    control->SetVisible(!report);
  Preview.SetVisible(!report);
}

// Writes what the preview last made: the report as its last build left it, or the picture of the
// painter the drawer last drew into (nothing before any drawing).
void BarcodeSettingsWindow::ExportToDesktop() {
  if (SelectedKind() >= FirstReportKind)
    Report.ExportDirect(GetDesktopFolder() + WideText(PdfFileName), true);
  else
    Drawer.SaveBitmap(GetDesktopFolder() + WideText(BitmapFileName));
}

// The boxes are stored as they stand, hidden ones included; the caption then tells the user, for
// a moment that keeps the messages flowing, that it is done.
void BarcodeSettingsWindow::SaveStyle() {
  const WideText font = FontText();
  DrawBitmapPreview();
  SettingsFile::WriteBarcodeStyle({Decimal(SelectedKind()), font, BarHeightEdit.Text(), LeftEdit.Text(),
                                   TopEdit.Text(), PositionEdit.Text(), AngleEdit.Text()});
  SaveButton.SetText(SavedCaption);
  DelayWithMessages(SavedCaptionMs);
  SaveButton.SetText(AfterSaveCaption);
}
