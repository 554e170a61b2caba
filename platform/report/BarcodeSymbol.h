#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A barcode encoded by zint, as bars in the symbol's own units: x from 0 to Width() (the quiet
// zones included), y from 0 to Height().
//
// The component's barcode type numbers:
//   1  Code 128, sets chosen for the shortest symbol (the default type)
//   6  Code 128 A (zint picks sets A and B only; it offers no set-A-only encoding)
//   15 EAN-13 (ISO/IEC 15420; 12 digits get their check digit, 13 are checked)
//   16 UPC-A (ISO/IEC 15420; 11 digits get their check digit, 12 are checked)
class BarcodeSymbol {
public:
  static constexpr int32_t DefaultType = 1;
  static bool IsKnownType(int32_t type);

  struct Bar {
    double x, y, width, height;
  };

  // Encodes UTF-8 `text` as barcode type `type`; Ok() is false when zint refuses the text.
  BarcodeSymbol(int32_t type, const std::string& text);

  bool Ok() const { return ok_; }
  const std::string& Error() const { return error_; }
  const std::vector<Bar>& Bars() const { return bars_; }
  double Width() const { return width_; }
  double Height() const { return height_; }
  // The human-readable text (with a computed check digit); the input when none is given.
  const std::string& HumanText() const { return humanText_; }

private:
  bool ok_ = false;
  std::string error_;
  std::vector<Bar> bars_;
  double width_ = 0;
  double height_ = 0;
  std::string humanText_;
};
