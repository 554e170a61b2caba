#pragma once
#include <string>

// A box in centimetres from a page's top-left corner.
struct DrawnBox {
  double left = 0, top = 0, right = 0, bottom = 0;
  bool IsEmpty() const { return !(right > left && bottom > top); }
};

// The box of what a PDF's first page draws, white included: poppler renders the page onto a
// transparent background at 300 dpi, and the box holds every pixel at least half covered. Empty
// when the page draws nothing or cannot be read.
DrawnBox PdfDrawnBox(const std::string& pdf);
