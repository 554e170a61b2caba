#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/text/FontText.h"

// A drawing board on a cairo image surface: what the painter control draws into. Coordinates are
// device pixels; (0, 0) is the top-left corner.
class Canvas {
public:
  enum class PenStyle { Solid, Dash, Dot, DashDot, Null };

  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  int Width() const;
  int Height() const;
  // Keeps what was drawn in the overlapping area; new area takes the background colour.
  void Resize(int width, int height);

  void SetBackColor(COLORREF color);
  COLORREF BackColor() const;
  // Fills everything with the background colour and puts the text cursor at the top-left corner.
  void Clear();

  void SetPen(PenStyle style, int width, COLORREF color);
  void SetPenColor(COLORREF color);
  void SetPenWidth(int width);
  void SetPenStyle(PenStyle style);
  // A line from (x1, y1) to (x2, y2) with the current pen, both ends included (butt caps, the
  // pen's width centred on the line).
  void DrawLine(int x1, int y1, int x2, int y2);

  void SetFillColor(COLORREF color);
  COLORREF FillColor() const;
  // Fills [left, right) x [top, bottom) in the fill colour; an empty span is filled one pixel wide.
  void FillRect(int left, int top, int right, int bottom);
  // Sets [left, left + row.size()) x [top, bottom) to the row of colours, repeated on every line
  // (a brush one pixel high): many bars of one height go out at once.
  void FillRowPattern(int left, int top, int bottom, std::span<const COLORREF> row);

  void SetFont(const FontSpec& font);
  const FontSpec& Font() const;
  void SetTextColor(COLORREF color);
  // One line of text with its top-left corner at (x, y).
  void DrawText(int x, int y, std::u16string_view text);
  // One line at the text cursor; the cursor moves to the start of the next line.
  void DrawTextAtCursor(std::u16string_view text);
  int TextWidth(std::u16string_view text) const;

  // Draws a picture stretched into the rectangle (high-quality interpolation).
  void DrawBitmap(const Bitmap& picture, int left, int top, int width, int height);

  // The picture as it stands, fully opaque.
  Bitmap ToBitmap() const;
  // The same picture as a 24-bit BMP file (EncodeBmp24 of ToBitmap, made straight from the board).
  ByteBlock ToBmp24() const;

  // The cairo surface, for the framework's own renderers (window snapshots); a cairo_surface_t*.
  void* NativeSurface() const;

private:
  struct State;
  std::unique_ptr<State> state_;
};
