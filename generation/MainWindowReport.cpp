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
  // The export writes over the earlier record's file; one that fails must not leave that barcode
  // behind for this copy to import.
  if (!GrReport.ExportDirect(BarcodePdfWorkFile, false)) RemoveFile(BarcodePdfWorkFile);
}
