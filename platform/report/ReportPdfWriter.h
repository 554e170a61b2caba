#pragma once
#include <functional>
#include <span>
#include <string>
#include "platform/base/BasicTypes.h"
#include "platform/com/ComPtr.h"
#include "platform/report/ReportSection.h"

// The page of a report export: its size in centimetres and the report's default font.
struct PdfPage {
  double widthCm = 21.0;
  double lengthCm = 29.7;
  std::u16string fontName;
  double fontSize = 9.0;  // points
};

// What the export tells its report while it draws.
struct PdfHooks {
  std::function<void(ReportSection&)> sectionDrawn;
  std::function<void(ReportControl&)> controlDrawn;
  std::function<void(const std::string& why)> barcodeRefused;
};

// Draws the sections one under another from the top of one page into a PDF document held in
// `pdf`, the bars of each barcode as filled rectangles and every text as text, on unpainted
// (white) paper: a section's background is drawn only when it is not white. `pdf` is set only
// when the whole document was made; false when it cannot be.
bool DrawReportPdf(ByteBlock& pdf, const PdfPage& page, std::span<const ComPtr<ReportSection>> sections,
                   const PdfHooks& hooks);
