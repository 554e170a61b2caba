#include "rendering/BarcodeSettingsWindow.h"
#include "rendering/BarcodeReport.h"

// The viewer's control exists once the controls are made: it is connected first. The report
// object is made anew at every showing (the previous one released) and given a first build for
// the sample value, shown in the viewer although the viewer stays hidden for the first kind.
int BarcodeSettingsWindow::OnCreated(ObjectBase* owner, ObjectBase* sender, int32_t) {
  auto& window = static_cast<BarcodeSettingsWindow&>(*owner);
  if (!IsSameObject(sender, &window)) return 0;
  window.ConnectViewer();
  window.Report.CreateAndConnect();
  window.RefreshReportPreview();
  return 0;
}

// Takes the control of this showing's site (the one of an earlier showing released) and lets the
// report's page shrink and fit the viewer.
void BarcodeSettingsWindow::ConnectViewer() {
  Viewer.ConnectObject();
  Viewer.GridCanShrink(true);
  Viewer.ResizeToFit(true);
}

// The viewer shows a report only while it runs; it is stopped before the build changes the
// report under it and started again on the new build. Without the component every call is
// empty and the viewer shows nothing.
void BarcodeSettingsWindow::RefreshReportPreview() {
  if (Viewer.Running()) Viewer.Stop();
  BuildBarcodeReport(ValueEdit.Text());
  Viewer.Report(Report);
  Viewer.Start();
}

void BarcodeSettingsWindow::BuildBarcodeReport(const WideText& value) {
  // The selection is asked anew for each comparison.
  BarcodeReport::Build(Report, ReportControls, ReportControl, value,
                       KindCombo.HasWindow() && KindCombo.SelectedIndex() >= 0, [this] { return SelectedKind(); });
}
