#pragma once
#include <cstdint>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/core/ObjectClass.h"
#include "platform/framework/controls/Painter.h"

// Draws EAN-13 (ISO/IEC 15420) and Code 128 (ISO/IEC 15417) symbols with their text into a painter
// control the caller owns, resizes the painter to the symbol, keeps a handle onto it and saves its
// picture as a BMP file. Sizes are device pixels of the painter.
class BarcodeDrawer : public ObjectClass<BarcodeDrawer> {
public:
  static constexpr std::u16string_view ClassName = u"BarcodeDrawer";
  static auto Members() {
    return MemberList(Field(&BarcodeDrawer::EanSetA), Field(&BarcodeDrawer::EanSetB),
                      Field(&BarcodeDrawer::EanSetC), Field(&BarcodeDrawer::GuardBars),
                      Field(&BarcodeDrawer::CentreBars), Field(&BarcodeDrawer::LastPainter),
                      Field(&BarcodeDrawer::Code128SetA), Field(&BarcodeDrawer::Code128SetB),
                      Field(&BarcodeDrawer::Code128SetC), Field(&BarcodeDrawer::ModuleList),
                      Field(&BarcodeDrawer::Code128Values), Field(&BarcodeDrawer::Code128Widths),
                      Field(&BarcodeDrawer::LastWidth), Field(&BarcodeDrawer::LastHeight),
                      Field(&BarcodeDrawer::Ean13Width), Field(&BarcodeDrawer::Code128Height),
                      Field(&BarcodeDrawer::Code128Width));
  }

  BarcodeDrawer();

  // Cuts `code` to its first 12 characters and draws them with their check digit; the 13 characters
  // drawn. A value that is no EAN-13 number (fewer than 12 characters, a non-digit among the first
  // 12, a 13th that is not their check digit) or a symbol whose picture could not hold it gives an
  // empty text, and only a message in the painter.
  WideText DrawEan13(WideText& code, Painter& painter, int32_t barHeight, int32_t left, int32_t top,
                     std::u16string_view font, std::u16string_view folder);
  // Draws `code` (folded to ASCII in place) in one code set: 0 A, 2 C, anything else B. A text the
  // set cannot hold, or a symbol whose picture could not hold it, leaves a message in the painter
  // and Code128Width at 0. Always 1.
  int32_t DrawCode128(WideText& code, Painter& painter, int32_t codeSet, int32_t barHeight, int32_t left,
                      int32_t top, std::u16string_view font, int32_t textOffset, std::u16string_view folder);
  // Writes the picture of the painter last drawn into as a 24-bit BMP; nothing before any drawing.
  void SaveBitmap(std::u16string_view path);
  // The standard member-by-member copy (the settings window copies its drawer this way).
  void CopyFrom(const BarcodeDrawer& other) { AssignFrom(other); }

  // Inner operations.
  void PaintEan13(const WideText& code, Painter& painter, int32_t barHeight, int32_t left, int32_t top,
                  std::u16string_view font);
  int32_t Ean13CheckDigit(std::u16string_view code) const;
  WideText EncodeEan13LeftHalf(std::u16string_view code) const;
  WideText EncodeEan13RightHalf(std::u16string_view code) const;
  void SplitDigits(std::u16string_view pattern);
  void PaintCode128(WideText& code, Painter& painter, int32_t codeSet, int32_t barHeight, int32_t left,
                    int32_t top, std::u16string_view font, int32_t textOffset);
  WideText EncodeCode128(std::u16string_view text, int32_t codeSet) const;

  WideText EanSetA[10];
  WideText EanSetB[10];
  WideText EanSetC[10];
  WideText GuardBars[3];
  WideText CentreBars[5];
  Painter LastPainter;
  WideText Code128SetA[107];
  WideText Code128SetB[107];
  WideText Code128SetC[107];
  TextArray ModuleList;
  WideText Code128Values[107];
  WideText Code128Widths[107];
  int32_t LastWidth = 0;
  int32_t LastHeight = 0;
  int32_t Ean13Width = 0;
  int32_t Code128Height = 0;
  int32_t Code128Width = 0;

private:
  void DrawModules(Painter& painter, int32_t& x, int32_t top, int32_t bottom, bool whiteBoard);
  void FillBars(Painter& painter, std::u16string_view modules, int32_t left, int32_t c, int32_t top,
                int32_t bottom);
  void DrawEanDigits(const WideText& code, Painter& painter, int32_t left, int32_t y);
  const WideText* SymbolTable(int32_t codeSet) const;
  void ClearBoards(Painter& painter);
  void Resize(Painter& painter, int32_t width, int32_t height);
};
