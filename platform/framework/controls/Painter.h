#pragma once
#include <memory>
#include "platform/framework/imaging/Canvas.h"
#include "platform/framework/controls/Control.h"

struct PainterState {
  using CopiedOnly = void;
  std::shared_ptr<Canvas> canvas;
  bool keepCanvas = false;
  int32_t width = 0;   // 0: the control's own width
  int32_t height = 0;
};

// A drawing board. Its window owns a canvas the size of the control (or the width and height
// set); every drawing call goes to it. Without a window the painter draws into a canvas of its
// own, which a later window does not take over: each window starts cleared.
class Painter : public ObjectClass<Painter, Control> {
public:
  static constexpr std::u16string_view ClassName = u"Painter";
  static auto Members() { return MemberList(Field(&Painter::stored_)); }

  void Clear();
  void SetPen(Canvas::PenStyle style, int width, COLORREF color);
  void DrawLine(int x1, int y1, int x2, int y2);
  void SetFillColor(COLORREF color);
  // Fills [left, right) x [top, bottom).
  void FillRect(int left, int top, int right, int bottom);
  // [left, left + row.size()) x [top, bottom) set to the row of colours on every line.
  void FillRowPattern(int left, int top, int bottom, std::span<const COLORREF> row);
  // The control's font from a font text, for the texts drawn from now on.
  void SetFontText(std::u16string_view fontText);
  void DrawText(int x, int y, std::u16string_view text);
  // At the text cursor, which then moves to the next line.
  void PrintText(std::u16string_view text);
  int TextWidth(std::u16string_view text);
  void SetKeepCanvas(bool on) { KindState(stored_).keepCanvas = on; }
  bool KeepsCanvas() const { return KindState(stored_).keepCanvas; }
  void SetCanvasWidth(int32_t width);
  void SetCanvasHeight(int32_t height);
  // The picture as it stands.
  Bitmap Picture();
  // The same picture as a 24-bit BMP file, as EncodeBmp24(Picture()) gives it.
  ByteBlock PictureBmp24();
  // The canvas itself (form snapshots draw it); made on first use.
  std::shared_ptr<Canvas> Board();

protected:
  std::any InitialState() const override;

private:
  std::shared_ptr<Canvas> NewCanvas(const PainterState& state) const;

  PainterState stored_;
};
