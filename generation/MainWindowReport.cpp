// The vector barcode kinds: the report component draws the barcode and exports it as a PDF file,
// which the run then imports in place of the placeholder.
#include "generation/MainWindow.h"
#include "settings/SettingsFile.h"
#include "platform/framework/files/FilePaths.h"
#include "rendering/BarcodeReport.h"

void MainWindow::ExportBarcodePdf(const WideText& value) {
  const int32_t kind = SettingsFile::ReadInteger(SettingsFile::BarcodeKind);
  const bool sized = ColumnCombo.HasWindow() && ColumnCombo.SelectedIndex() >= 0;
  BarcodeReport::Build(GrReport, GrControls, GrControl, value, sized, [kind] { return kind; });
  // A failed export must not leave an earlier record's barcode behind for this copy to import.
  RemoveFile(BarcodePdfWorkFile);
  GrReport.ExportDirect(BarcodePdfWorkFile, false);
}
