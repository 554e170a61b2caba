/*
 * Forwards drawing calls to a Canvas held in the control's state. Board() makes that canvas on
 * first use and hands it the control's present colours each time, so drawing goes through Board()
 * rather than state.canvas. InitialState builds a separate, cleared canvas for a new window's
 * state.
 */
#include "platform/framework/controls/Painter.h"
#include <algorithm>

std::shared_ptr<Canvas> Painter::NewCanvas(const PainterState& state) const {
  const WindowRect rect = Rect();
  // A size set above 0 wins over the control's own, and the result is at least 1: a set width of 0
  // on a control 200 wide gives 200, and on one 0 wide gives 1.
  auto canvas = std::make_shared<Canvas>(std::max(1, state.width > 0 ? state.width : rect.width),
                                         std::max(1, state.height > 0 ? state.height : rect.height));
  if (!FontText().empty()) canvas->SetFont(Font());
  return canvas;
}

std::any Painter::InitialState() const {
  PainterState state = stored_;
  // The copied state still points at the canvas of stored_; replacing it here keeps the two from
  // drawing on the same board.
  state.canvas = NewCanvas(state);
  state.canvas->SetBackColor(BackColor() == SystemColor ? Rgb(240, 240, 240) : BackColor());
  state.canvas->Clear();
  return state;
}

std::shared_ptr<Canvas> Painter::Board() {
  PainterState& state = KindState(stored_);
  if (!state.canvas) state.canvas = NewCanvas(state);
  // The control's colours are the canvas's background and text colours.
  state.canvas->SetBackColor(BackColor() == SystemColor ? Rgb(240, 240, 240) : BackColor());
  state.canvas->SetTextColor(TextColor() == SystemColor ? Rgb(0, 0, 0) : TextColor());
  return state.canvas;
}

void Painter::Clear() { Board()->Clear(); }
void Painter::SetPen(Canvas::PenStyle style, int width, COLORREF color) { Board()->SetPen(style, width, color); }
void Painter::DrawLine(int x1, int y1, int x2, int y2) { Board()->DrawLine(x1, y1, x2, y2); }
void Painter::SetFillColor(COLORREF color) { Board()->SetFillColor(color); }
void Painter::FillRect(int left, int top, int right, int bottom) { Board()->FillRect(left, top, right, bottom); }
void Painter::FillRowPattern(int left, int top, int bottom, std::span<const COLORREF> row) {
  Board()->FillRowPattern(left, top, bottom, row);
}
void Painter::DrawText(int x, int y, std::u16string_view text) { Board()->DrawText(x, y, text); }
void Painter::PrintText(std::u16string_view text) { Board()->DrawTextAtCursor(text); }
int Painter::TextWidth(std::u16string_view text) { return Board()->TextWidth(text); }
Bitmap Painter::Picture() { return Board()->ToBitmap(); }
ByteBlock Painter::PictureBmp24() { return Board()->ToBmp24(); }

void Painter::SetFontText(std::u16string_view fontText) {
  // The base takes the font text first, because Font() is read right after for the canvas.
  WindowBase::SetFontText(fontText);
  Board()->SetFont(Font());
}

void Painter::SetCanvasWidth(int32_t width) {
  // Stored before Board() runs, so a canvas made by that call already has this width; Resize then
  // serves one that existed before.
  KindState(stored_).width = width;
  auto board = Board();
  board->Resize(std::max(1, width), board->Height());
}

void Painter::SetCanvasHeight(int32_t height) {
  KindState(stored_).height = height;
  auto board = Board();
  board->Resize(board->Width(), std::max(1, height));
}
