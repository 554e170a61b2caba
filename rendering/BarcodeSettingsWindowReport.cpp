#include "rendering/BarcodeSettingsWindow.h"
#include "rendering/BarcodeReport.h"


// The report object is made anew at every showing (the previous one released) and given a first
// build for the sample value, although the first kind shown is a bitmap kind.
int BarcodeSettingsWindow::OnCreated(ObjectBase* owner, ObjectBase* sender, int32_t) {
  auto& window = static_cast<BarcodeSettingsWindow&>(*owner);
  if (!IsSameObject(sender, &window)) return 0;
  window.Report.CreateAndConnect();
  window.RefreshReportPreview();
  return 0;
}

void BarcodeSettingsWindow::RefreshReportPreview() { BuildBarcodeReport(ValueEdit.Text()); }

void BarcodeSettingsWindow::BuildBarcodeReport(const WideText& value) {
  // The selection is asked anew for each comparison.
  BarcodeReport::Build(Report, ReportControls, ReportControl, value,
                       KindCombo.HasWindow() && KindCombo.SelectedIndex() >= 0, [this] { return SelectedKind(); });
}
