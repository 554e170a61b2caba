#pragma once
#include <cairo.h>
#include <optional>
#include "platform/base/BasicTypes.h"

struct _GBytes;
struct _PopplerDocument;
struct _PopplerPage;

namespace hostapp {

// The first page of a PDF document held in memory, read the way a drawing host imports a PDF:
// as what the page draws, not as the page. The bytes must outlive the object. Poppler is given
// the document with its Flate streams already inflated (see PdfStreamInflater) where that can be
// done, since its own inflater is the larger part of reading a small drawing.
class PdfDrawing {
public:
  // A box in points from the page's top-left corner, y growing downward (the page's own
  // coordinates as it draws itself).
  struct Extent {
    double x = 0, y = 0, width = 0, height = 0;
    bool IsEmpty() const { return !(width > 0 && height > 0); }
  };

  explicit PdfDrawing(const ByteBlock& bytes);
  ~PdfDrawing();
  PdfDrawing(const PdfDrawing&) = delete;
  PdfDrawing& operator=(const PdfDrawing&) = delete;

  // False when the bytes are not a PDF document with a page.
  bool IsOpen() const { return page_ != nullptr; }
  // The box of everything the page draws inside its own box, white included; empty when it
  // draws nothing.
  Extent InkExtent() const;
  // Draws the page in its own coordinates onto `cr`; no paper is painted under it.
  void Render(cairo_t* cr) const;

private:
  std::optional<ByteBlock> inflated_;
  _GBytes* bytes_ = nullptr;
  _PopplerDocument* document_ = nullptr;
  _PopplerPage* page_ = nullptr;
};

}  // namespace hostapp
