#pragma once
#include <string>

typedef struct _cairo_surface cairo_surface_t;

// A box in millimetres, y growing downward.
struct MmBox {
  double left = 0, top = 0, right = 0, bottom = 0;

  double Width() const { return right - left; }
  double Height() const { return bottom - top; }
  bool IsEmpty() const { return !(right > left && bottom > top); }
  // The box around this one once it is turned counter-clockwise by `degrees` about the origin.
  MmBox Turned(double degrees) const;
};

// A page picture the host program rendered, read back to measure and read what is drawn on it.
class PagePicture {
public:
  PagePicture(const std::string& pngPath, double dpi);
  ~PagePicture();
  PagePicture(PagePicture&& other) noexcept;
  PagePicture(const PagePicture&) = delete;
  PagePicture& operator=(const PagePicture&) = delete;

  bool IsLoaded() const;
  // The part around `box` (millimetres from the page's top-left corner), `margin` wider on each
  // side, turned clockwise by `degrees` about the box's centre onto white: what was drawn turned
  // counter-clockwise by `degrees` stands upright in it. Its origin is the box's centre.
  PagePicture Upright(const MmBox& box, double margin, double degrees) const;
  // The box of the dark pixels, in millimetres from the picture's origin; empty when none.
  MmBox InkBox() const;
  bool SavePng(const std::string& path) const;

private:
  PagePicture(cairo_surface_t* surface, double dpi, double originX, double originY);

  cairo_surface_t* surface_;
  double dpi_;
  double originX_ = 0, originY_ = 0;  // pixels
};
