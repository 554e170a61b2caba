#include "rendering/BarcodeDrawer.h"
#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <tuple>
#include <vector>
#include "platform/framework/files/FilePaths.h"
#include "rendering/BarcodeEncoding.h"
#include "rendering/BarcodeTables.h"

namespace {

constexpr COLORREF Black = 0x000000;
constexpr COLORREF White = 0xFFFFFF;
constexpr std::u16string_view MessageOutOfRange = u"条码尺寸超出范围！";

// The largest side of a symbol's picture: far beyond any label, and small enough that a slip in
// the sizes costs a message instead of a picture of gigabytes.
constexpr int64_t MaxPictureSide = 16384;

// EAN-13 symbol geometry (ISO/IEC 15420): guard, six digits of seven modules, centre, six
// digits, guard, each module two pixels wide; the bars start ten pixels right of `left`.
constexpr int32_t EanModulePixels = 2;
constexpr int32_t EanSymbolModules = static_cast<int32_t>(
    barcode_tables::GuardBars.size() + 6 * barcode_tables::EanSetA[0].size() +
    barcode_tables::CentreBars.size() + 6 * barcode_tables::EanSetC[0].size() + barcode_tables::GuardBars.size());
static_assert(EanSymbolModules == 95);
constexpr int32_t EanBarsX = 10;
constexpr int32_t EanRightMargin = 7;
constexpr int32_t EanWidth = EanBarsX + EanSymbolModules * EanModulePixels + EanRightMargin;
// How far the left guard and the centre and right guards reach below the digits' bars.
constexpr int32_t EanLeftGuardDrop = 7;
constexpr int32_t EanGuardDrop = 5;
// The text line under the bars of either symbology, and Code 128's margin right of its stop.
constexpr int32_t TextBandHeight = 20;
constexpr int32_t Code128RightMargin = 5;
// Where the Code 128 text line starts when no offset is given.
constexpr int32_t Code128DefaultTextX = 10;

// Digit-row x offsets from `left`: d1, d2 ... d7, d8 ... d12, the check digit.
constexpr std::array<int32_t, 13> EanDigitX = {0, 20, 34, 48, 62, 76, 90, 111, 125, 139, 153, 167, 181};

template <size_t N, typename Table>
void Fill(WideText (&to)[N], const Table& from) {
  static_assert(N == std::tuple_size_v<Table>);
  for (size_t i = 0; i < N; ++i) to[i] = WideText(from[i]);
}

// A code set's symbol texts: single characters from U+0020 upwards, or digit pairs, then names.
template <size_t N, typename Names>
void FillSymbols(WideText (&to)[N], size_t singles, const Names& names, bool pairs) {
  for (size_t v = 0; v < singles; ++v)
    to[v] = pairs ? WideText{char16_t(u'0' + v / 10), char16_t(u'0' + v % 10)}
                  : WideText(1, static_cast<char16_t>(0x20 + v));
  for (size_t i = 0; i < names.size(); ++i) to[singles + i] = WideText(names[i]);
}

barcode_encoding::Rows RowsOf(const WideText (&rows)[107]) { return {rows, 107}; }

// Where a symbol's bars and picture would lie, worked out wide so that no size overflows.
struct SymbolBox {
  int64_t barsLeft;
  int64_t top;
  int64_t barHeight;
  int64_t width;
  int64_t height;
};

// The run places the picture as the symbol, so the picture has to hold every bar whole: bars of
// at least a pixel, none left of or above the picture, no side beyond MaxPictureSide.
bool Fits(const SymbolBox& box) {
  return box.barHeight >= 1 && box.barsLeft >= 0 && box.top >= 0 && box.width <= MaxPictureSide &&
         box.height <= MaxPictureSide;
}

// An EAN-13 symbol's first module covers x = left + 9 and left + 10.
SymbolBox Ean13Box(int32_t barHeight, int32_t left, int32_t top) {
  return {int64_t{left} + EanBarsX - EanModulePixels / 2, top, barHeight, int64_t{left} + EanWidth,
          int64_t{top} + barHeight + TextBandHeight};
}

// Where the Code 128 text line starts; a place past what an int holds lies outside any picture, as
// the nearest one that it holds does.
int32_t TextLineX(int32_t left, int32_t textOffset) {
  const int64_t x = int64_t{left} + (textOffset == -1 ? Code128DefaultTextX : textOffset);
  return static_cast<int32_t>(
      std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

BarcodeDrawer::BarcodeDrawer() {
  namespace t = barcode_tables;
  Fill(EanSetA, t::EanSetA);
  Fill(EanSetB, t::EanSetB);
  Fill(EanSetC, t::EanSetC);
  Fill(GuardBars, t::GuardBars);
  Fill(CentreBars, t::CentreBars);
  FillSymbols(Code128SetA, 64, t::Code128NamesA, false);
  FillSymbols(Code128SetB, 95, t::Code128NamesB, false);
  FillSymbols(Code128SetC, 100, t::Code128NamesC, true);
  for (size_t v = 0; v < t::Code128Rows; ++v) {
    const std::string digits = std::to_string(v);
    Code128Values[v].assign(digits.begin(), digits.end());
  }
  Fill(Code128Widths, t::Code128Widths);
}

// ---- EAN-13 -------------------------------------------------------------------------------------

WideText BarcodeDrawer::DrawEan13(WideText& code, Painter& painter, int32_t barHeight, int32_t left,
                                  int32_t top, std::u16string_view font, std::u16string_view folder) {
  std::u16string_view message = barcode_encoding::Ean13CheckMessage(code);
  if (message.empty() && !Fits(Ean13Box(barHeight, left, top))) message = MessageOutOfRange;
  if (!message.empty()) {
    painter.PrintText(message);
    return {};
  }
  code.resize(12);
  Ean13Width = 0;
  ClearBoards(painter);
  PaintEan13(code, painter, barHeight, left, top, font);
  if (!folder.empty()) SaveBitmap(WideText(folder) + code + u".bmp");
  return code + static_cast<char16_t>(u'0' + Ean13CheckDigit(code));
}

void BarcodeDrawer::PaintEan13(const WideText& code, Painter& painter, int32_t barHeight, int32_t left,
                               int32_t top, std::u16string_view font) {
  const int32_t width = left + EanWidth, height = top + barHeight + TextBandHeight;
  // Sized before drawing, so that a smaller painter clips nothing of the symbol.
  Resize(painter, width, height);
  painter.SetPen(Canvas::PenStyle::Solid, 2, Black);
  painter.SetFontText(font);
  const int32_t bottom = top + barHeight;
  const WideText check(1, static_cast<char16_t>(u'0' + Ean13CheckDigit(code)));
  const bool whiteBoard = painter.BackColor() == White;
  int32_t x = left + EanBarsX;
  SplitDigits(GuardBars[0] + GuardBars[1] + GuardBars[2]);
  DrawModules(painter, x, top, bottom + EanLeftGuardDrop, whiteBoard);
  SplitDigits(EncodeEan13LeftHalf(code));
  DrawModules(painter, x, top, bottom, whiteBoard);
  SplitDigits(CentreBars[0] + CentreBars[1] + CentreBars[2] + CentreBars[3] + CentreBars[4]);
  DrawModules(painter, x, top, bottom + EanGuardDrop, whiteBoard);
  SplitDigits(EncodeEan13RightHalf(code) + EanSetC[check[0] - u'0']);
  DrawModules(painter, x, top, bottom, whiteBoard);
  SplitDigits(GuardBars[0] + GuardBars[1] + GuardBars[2]);
  DrawModules(painter, x, top, bottom + EanGuardDrop, whiteBoard);
  DrawEanDigits(code + check, painter, left, bottom);
  LastWidth = width;
  LastHeight = height;
  Ean13Width = width;
  LastPainter.AssignFrom(painter);
}

// Draws ModuleList from x on, one 2-pixel line per module, "1" black and any other white. A run of
// equal modules goes out as one line as wide as the run, which covers the same pixels; spaces on a
// white board that was just cleared are there already.
void BarcodeDrawer::DrawModules(Painter& painter, int32_t& x, int32_t top, int32_t bottom, bool whiteBoard) {
  for (size_t i = 0; i < ModuleList.size();) {
    const bool bar = ModuleList[i] == u"1";
    size_t j = i + 1;
    while (j < ModuleList.size() && (ModuleList[j] == u"1") == bar) ++j;
    const int32_t run = static_cast<int32_t>(j - i);
    if (bar || !whiteBoard) {
      // A pen as wide as the run, on the run's middle.
      const int32_t middle = x + run * EanModulePixels / 2 - 1;
      painter.SetPen(Canvas::PenStyle::Solid, EanModulePixels * run, bar ? Black : White);
      painter.DrawLine(middle, top, middle, bottom);
    }
    x += EanModulePixels * run;
    i = j;
  }
}

void BarcodeDrawer::DrawEanDigits(const WideText& digits, Painter& painter, int32_t left, int32_t y) {
  for (size_t i = 0; i < EanDigitX.size() && i < digits.size(); ++i)
    painter.DrawText(left + EanDigitX[i], y, std::u16string_view(digits).substr(i, 1));
}

int32_t BarcodeDrawer::Ean13CheckDigit(std::u16string_view code) const {
  return barcode_encoding::Ean13CheckDigit(code);
}

WideText BarcodeDrawer::EncodeEan13LeftHalf(std::u16string_view code) const {
  return barcode_encoding::Ean13LeftHalf(code, {EanSetA, 10}, {EanSetB, 10});
}

WideText BarcodeDrawer::EncodeEan13RightHalf(std::u16string_view code) const {
  return barcode_encoding::Ean13RightHalf(code, {EanSetC, 10});
}

void BarcodeDrawer::SplitDigits(std::u16string_view pattern) {
  ModuleList.clear();
  for (char16_t c : pattern) ModuleList.emplace_back(1, c);
}

// ---- Code 128 -----------------------------------------------------------------------------------

int32_t BarcodeDrawer::DrawCode128(WideText& code, Painter& painter, int32_t codeSet, int32_t barHeight,
                                   int32_t left, int32_t top, std::u16string_view font, int32_t textOffset,
                                   std::u16string_view folder) {
  Code128Height = 0;
  Code128Width = 0;
  ClearBoards(painter);
  PaintCode128(code, painter, codeSet, barHeight, left, top, font, textOffset);
  if (!folder.empty()) SaveBitmap(WideText(folder) + code + u".bmp");
  return 1;
}

void BarcodeDrawer::PaintCode128(WideText& code, Painter& painter, int32_t codeSet, int32_t barHeight,
                                 int32_t left, int32_t top, std::u16string_view font, int32_t textOffset) {
  painter.SetKeepCanvas(true);
  painter.SetFontText(font);
  code = barcode_encoding::FoldFullWidth(code);
  std::u16string_view message = barcode_encoding::Code128CheckMessage(code, codeSet);
  const WideText modules = message.empty() ? EncodeCode128(code, codeSet) : WideText();
  const int64_t m = static_cast<int64_t>(modules.size());
  const auto set = barcode_encoding::NormalisedCodeSet(codeSet);
  const int32_t constant = barcode_tables::Code128Sets[barcode_encoding::SetRow(set)].widthConstant;
  // At least one pixel per module: a long text makes the symbol wider instead of collapsing it.
  const int32_t c = static_cast<int32_t>(std::max<int64_t>(1, constant / std::max<int64_t>(m, 1)));
  // Module i starts at left + i C, so the start character's first bar is whole at any left >= 0.
  const SymbolBox box{left, top, barHeight, left + m * c + Code128RightMargin,
                      int64_t{top} + barHeight + TextBandHeight};
  if (message.empty() && !Fits(box)) message = MessageOutOfRange;
  if (!message.empty()) {
    painter.PrintText(message);
    return;
  }
  const auto width = static_cast<int32_t>(box.width), height = static_cast<int32_t>(box.height);
  // Sized before drawing, so that a smaller painter clips nothing of the symbol.
  Resize(painter, width, height);
  painter.SetFillColor(Black);
  if (painter.BackColor() != White) {
    painter.SetBackColor(White);
    painter.Clear();
  }
  FillBars(painter, modules, left, c, top, top + barHeight);
  painter.DrawText(TextLineX(left, textOffset), top + barHeight, code);
  LastWidth = width;
  LastHeight = height;
  if (Code128Width == 0) Code128Width = width;
  if (Code128Height == 0) Code128Height = height;
  LastPainter.AssignFrom(painter);
}

// Module i spans [left + i C, left + (i + 1) C), bars in black. The spaces go out in white with them,
// as one line repeated down the bars: the board is white there already, so it shows the same
// pixels as the bars filled one by one, at a fraction of the cost.
void BarcodeDrawer::FillBars(Painter& painter, std::u16string_view modules, int32_t left, int32_t c, int32_t top,
                             int32_t bottom) {
  std::vector<COLORREF> line;
  line.reserve(modules.size() * static_cast<size_t>(c));
  for (char16_t module : modules) line.insert(line.end(), static_cast<size_t>(c), module == u'b' ? Black : White);
  painter.FillRowPattern(left, top, bottom, line);
}

WideText BarcodeDrawer::EncodeCode128(std::u16string_view text, int32_t codeSet) const {
  return barcode_encoding::EncodeCode128(text, codeSet, {SymbolTable(codeSet), 107}, RowsOf(Code128Widths));
}

const WideText* BarcodeDrawer::SymbolTable(int32_t codeSet) const {
  switch (barcode_encoding::NormalisedCodeSet(codeSet)) {
    case barcode_encoding::CodeSet::A: return Code128SetA;
    case barcode_encoding::CodeSet::C: return Code128SetC;
    case barcode_encoding::CodeSet::B: break;
  }
  return Code128SetB;
}

// The painter and, when it is another window, the one drawn into last.
void BarcodeDrawer::ClearBoards(Painter& painter) {
  painter.Clear();
  if (LastPainter.HasWindow() && LastPainter.Handle() != painter.Handle()) LastPainter.Clear();
}

// ---- Saving ---------------------------------------------------------------------------------------

void BarcodeDrawer::SaveBitmap(std::u16string_view path) {
  if (!LastPainter.HasWindow() || path.empty()) return;
  const ByteBlock bytes = LastPainter.PictureBmp24();
  if (!bytes.empty()) WriteFileBytes(path, bytes);
}

// The window and its canvas take the symbol's size, width first; the position stays.
void BarcodeDrawer::Resize(Painter& painter, int32_t width, int32_t height) {
  WindowRect rect = painter.Rect();
  rect.width = width;
  painter.SetRect(rect);
  painter.SetCanvasWidth(width);
  rect.height = height;
  painter.SetRect(rect);
  painter.SetCanvasHeight(height);
}
