#include "rendering/BarcodeSettingsWindow.h"
#include "rendering/GrBarcode.h"

namespace {

constexpr std::u16string_view HeaderName = u"ReportHeader1";
constexpr std::u16string_view PaperName = u"自定义纸张";

// The component's barcode type of each report kind; the kinds after these keep its default.
struct ReportKindType {
  int32_t kind;
  int32_t barcodeType;
};
constexpr std::array<ReportKindType, 3> ReportKindTypes{{{4, 16}, {5, 15}, {6, 6}}};

}  // namespace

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

// One barcode control in one report header. No step reads the outcome of the one before: a
// failed call leaves its code in the wrapper called, and every call on an empty wrapper does
// nothing, so the sequence runs to its end in any case.
void BarcodeSettingsWindow::BuildBarcodeReport(const WideText& value) {
  Report.LoadFromFile(ReportTemplatePath);
  Report.Printer().PaperName(PaperName);
  Report.DesignPaperLength(14.0);
  Report.DesignPaperWidth(16.0);
  Report.InsertReportHeader().Name(HeaderName);
  ReportControls = Report.ReportHeader(HeaderName).Controls();
  GrReportHeader header = Report.ReportHeader(HeaderName);
  GrControl::Height(header, 12.0);
  Report.ReportHeader(HeaderName).BackColor();
  ReportControl = ReportControls.Add();
  ReportControl.Left(0.0);
  ReportControl.Top(0.0);
  ReportControl.Width(7.0);
  ReportControl.Height(7.0);
  if (KindCombo.HasWindow() && KindCombo.SelectedIndex() >= 0) {
    ReportControl.Width(9.0);
    ReportControl.Height(3.5);
  }
  ReportControl.AsBarcode().CaptionPosition();
  ReportControl.AsBarcode().Text(value);
  ReportControl.ForeColor();
  // The selection is asked anew for each comparison; at most one of them matches.
  for (const ReportKindType& entry : ReportKindTypes)
    if (SelectedKind() == entry.kind) ReportControl.AsBarcode().BarcodeType(entry.barcodeType);
}
