/*
 * Fills a report with one header holding one barcode control, later calls working on what earlier
 * ones made. The caller's two handles are reassigned on the way, and the barcode type is set last,
 * from the kind callback.
 */
#include "rendering/BarcodeReport.h"
#include <array>
#include "rendering/report/GrBarcode.h"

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

void BarcodeReport::Build(GrReport& report, GrControls& controls, GrControl& control, const WideText& value,
                          bool sized, const std::function<int32_t()>& kind) {
  report.LoadFromFile(TemplatePath);
  report.Printer().PaperName(PaperName);
  report.DesignPaperLength(14.0);
  report.DesignPaperWidth(16.0);
  report.InsertReportHeader().Name(HeaderName);
  controls = report.ReportHeader(HeaderName).Controls();
  GrReportHeader header = report.ReportHeader(HeaderName);
  GrControl::Height(header, 12.0);
  report.ReportHeader(HeaderName).BackColor();
  control = controls.Add();
  control.Left(0.0);
  control.Top(0.0);
  control.Width(7.0);
  control.Height(7.0);
  // Replaces the 7.0 by 7.0 square just set with a 9.0 by 3.5 strip.
  if (sized) {
    control.Width(9.0);
    control.Height(3.5);
  }
  control.AsBarcode().CaptionPosition();
  control.AsBarcode().Text(value);
  control.ForeColor();
  // Kind 5 matches the second entry and gives type 15; kind 7 or -1 matches none, so no type is
  // set.
  for (const ReportKindType& entry : ReportKindTypes)
    if (kind() == entry.kind) control.AsBarcode().BarcodeType(entry.barcodeType);
}
