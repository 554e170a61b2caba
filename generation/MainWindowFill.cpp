// Filling one copy of the layout from one record: every bound shape of the copy gets its text
// replaced, or a picture, a QR code, a barcode or a cut-out picture laid over it.
#include <algorithm>
#include <array>
#include <utility>
#include "generation/MainWindow.h"
#include "generation/MattingRequest.h"
#include "host/ModuleGlobals.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/base/TextCodec.h"
#include "rendering/VectorQrCode.h"

namespace {

// Values the filling hands to the host as they are; their meaning is the host's.
constexpr int32_t ImportFilterAuto = 0;
constexpr int32_t ReplaceLanguage = 2052;
constexpr int32_t ReplaceMatchCase = 1;
constexpr int32_t QrAlignBits = 15;
constexpr int32_t QrAlignText = 2;

// The first barcode kind the report component renders; the kinds below it are drawn here.
constexpr int32_t FirstReportBarcodeKind = 4;
constexpr int32_t VectorQrKind = 1;
constexpr double QrFallbackLogoSize = 50.0;

// The wait after every column, in which the window repaints and clicks are delivered.
constexpr uint32_t ColumnWaitMs = 1;

using Placement = void (MainWindow::*)(const HostShape&, const WideText&);
struct KindWord {
  std::u16string_view word;
  Placement place;
};
// The first of these words found in a bound shape's name decides its kind; a name with none of
// them is a text.
constexpr std::array<KindWord, 4> KindWords{{
    {u"图片", &MainWindow::PlacePicture},
    {u"二维码", &MainWindow::PlaceQrCode},
    {u"条形码", &MainWindow::PlaceBarcode},
    {u"抠图", &MainWindow::PlaceMattedImage},
}};

bool Contains(const WideText& text, std::u16string_view word) {
  return text.find(word) != WideText::npos;
}

}  // namespace

void MainWindow::FillCopy(const HostShapeRange& copy, int32_t record) {
  // Never past the titles taken at the start, whatever the grid holds now.
  for (int32_t column = 0; column < Grid.ColumnCount() && column < static_cast<int32_t>(Run.titles.size());
       ++column) {
    const WideText title = Run.titles[column];
    if (title.empty()) return;
    const HostShape shape = copy.Item(title);
    const WideText name = shape.GetName();
    if (std::find(Run.titles.begin(), Run.titles.end(), name) != Run.titles.end())
      FillShape(shape, name, Grid.CellText(record, column));
    DelayWithMessages(ColumnWaitMs);
  }
}

void MainWindow::FillShape(const HostShape& shape, const WideText& name, const WideText& value) {
  const auto kind = std::find_if(KindWords.begin(), KindWords.end(),
                                 [&](const KindWord& k) { return Contains(name, k.word); });
  if (kind != KindWords.end())
    (this->*kind->place)(shape, value);
  else
    ReplaceText(shape, value);
}

void MainWindow::ReplaceText(const HostShape& shape, const WideText& value) {
  if (value.empty()) {
    shape.Delete();
    return;
  }
  const HostTextRange range = shape.GetText().GetRange();
  const WideText old = range.GetText();
  range.ReplaceWith(value, ReplaceLanguage, ReplaceMatchCase, old);
  range.SetText(range.GetText());
  range.SetSize(range.GetSize());
}

void MainWindow::PlacePicture(const HostShape& shape, const WideText& value) {
  if (!value.empty() && PathExists(value)) ImportAndFit(value, shape, false);
}

void MainWindow::PlaceBarcode(const HostShape& shape, const WideText& value) {
  BarcodePreview.Show();
  if (value.empty()) return;
  const int32_t kind = WtoI(Run.settings.barcodeKind);
  if (kind >= FirstReportBarcodeKind) {
    // Drawn by the report component; the painter stays shown.
    ExportBarcodePdf(value);
    if (PathExists(BarcodePdfWorkFile)) ImportAndFit(BarcodePdfWorkFile, shape, true);
    return;
  }
  DrawBarcode(kind, value);
  BarcodeDrawer.SaveBitmap(BarcodeWorkFile);
  if (PathExists(BarcodeWorkFile)) ImportAndFit(BarcodeWorkFile, shape, false);
  BarcodePreview.Hide();
}

void MainWindow::DrawBarcode(int32_t kind, const WideText& value) {
  // A value the drawer refuses gets only its message, written over what the painter shows, and
  // the drawer saves the painter it drew into last. Both start from the cleared preview, so the
  // saved picture can never carry an earlier record's barcode under the message.
  BarcodePreview.Clear();
  BarcodeDrawer.LastPainter.AssignFrom(BarcodePreview);
  const RunSettings& s = Run.settings;
  WideText code = value;
  if (kind == 0)
    BarcodeDrawer.DrawEan13(code, BarcodePreview, WtoI(s.barHeight), WtoI(s.left), WtoI(s.top), s.font, u"");
  else
    BarcodeDrawer.DrawCode128(code, BarcodePreview, kind - 1, WtoI(s.barHeight), WtoI(s.left), WtoI(s.top),
                              s.font, WtoI(s.textPosition), u"");
}

void MainWindow::PlaceQrCode(const HostShape& shape, const WideText& value) {
  QrPreview.Show();
  if (value.empty()) return;
  if (WtoI(Run.settings.qrKind) == VectorQrKind)
    PlaceVectorQrCode(shape, value);
  else
    PlaceBitmapQrCode(shape, value);
}

void MainWindow::PlaceVectorQrCode(const HostShape& shape, const WideText& value) {
  const HostShape code = CreateVectorQrCode(value, WtoI(Run.settings.vectorLevel), 0, 0, 0, 0, 0);
  code.AlignTo(QrAlignBits, shape, QrAlignText);
  code.BringToFront();
  Run.templateRange.Select();
  if (!Run.paged) QrPreview.Hide();
}

void MainWindow::PlaceBitmapQrCode(const HostShape& shape, const WideText& value) {
  const RunSettings& s = Run.settings;
  const bool withLogo = WtoI(s.logoSwitch) == 1;
  ByteBlock logo;
  if (withLogo) ReadFileBytes(s.logoFile, logo);
  QrImageBytes = QrCodeGenerator.MakeBitmap(value, 0, 0, 0, 0.0, 0.0, 0.0, logo, withLogo ? s.roundFlag : 1, 0,
                                            QrFallbackLogoSize, QrFallbackLogoSize);
  QrPreview.SetPicture(QrImageBytes, QrCodeGenerator.Picture());
  QrCodeGenerator.SaveToFile(WideText(QrWorkFile));
  if (PathExists(QrWorkFile)) ImportAndFit(QrWorkFile, shape, false);
  QrPreview.Hide();
}

void MainWindow::PlaceMattedImage(const HostShape& shape, const WideText& value) {
  if (value.empty() || !PathExists(value)) return;
  // A failed request ends the run with its reason in the error box: the work file then holds an
  // earlier cell's cut-out, which must not be placed on this one.
  if (const auto failure = MattingRequest::Run(value)) throw HostCallError(E_FAIL, *failure);
  if (PathExists(MattingWorkFile)) ImportAndFit(MattingWorkFile, shape, false);
}

void MainWindow::ImportAndFit(std::u16string_view file, const HostShape& placeholder, bool rotate) {
  const HostApplication& app = GlobalHostApplication;
  app.GetActiveLayer().ImportFile(file, ImportFilterAuto, HostImportOptions()).Finish();
  const HostShape imported = app.GetActiveShape();
  if (rotate) imported.Rotate(WtoF(Run.settings.angle));
  imported.SetWidth(placeholder.GetWidth());
  imported.SetHeight(placeholder.GetHeight());
  imported.SetPositionX(placeholder.GetPositionX());
  imported.SetPositionY(placeholder.GetPositionY());
  imported.SetSelected(false);
  Run.templateRange.Select();
}
