/*
 * Looks up a window's class name in a table and runs the drawing function found there on a cairo
 * context; a name with no row gets a bare border. The functions read the window's common fields
 * (rectangle, text, font, colours) and, for kinds with settings, the typed state the window holds.
 * They draw from (0, 0), so the caller must first move the origin to the window's corner and clip
 * to its size, as the form snapshot does. Backgrounds come first because later drawing covers
 * earlier drawing.
 */
#include "platform/framework/controls/ControlRenderer.h"
#include <algorithm>
#include <array>
#include <cmath>
#include "platform/framework/controls/ActiveXControlSite.h"
#include "platform/framework/imaging/BitmapSurface.h"
#include "platform/framework/controls/CheckBox.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/EditBox.h"
#include "platform/framework/controls/GridControl.h"
#include "platform/framework/controls/Label.h"
#include "platform/framework/controls/Painter.h"
#include "platform/framework/controls/PictureBox.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/controls/SliderBar.h"
#include "platform/framework/controls/SnapshotDrawing.h"

using namespace snapshot;

namespace {

constexpr COLORREF Face = Rgb(240, 240, 240);
constexpr COLORREF ButtonFace = Rgb(225, 225, 225);
constexpr COLORREF Border = Rgb(122, 122, 122);
constexpr COLORREF LightBorder = Rgb(173, 173, 173);
constexpr COLORREF White = Rgb(255, 255, 255);
constexpr COLORREF Black = Rgb(0, 0, 0);

WindowRect Area(const Window& w) { return {0, 0, w.rect.width, w.rect.height}; }
FontSpec FontOfWindow(const Window& w) { return FontOf(w.fontText); }
// A disabled window gets grey text even when it has a text colour of its own.
COLORREF Ink(const Window& w) { return w.IsEnabled() ? Resolve(w.textColor, Black) : Rgb(109, 109, 109); }

// Null when the window's state is empty or holds another type, because the pointer form of
// any_cast does not throw. Callers test for null and then draw the kind without its settings.
template <typename S>
const S* StateOf(const Window& w) {
  return std::any_cast<S>(&w.state);
}

void DrawPushButton(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), Resolve(w.backColor, ButtonFace));
  Frame(cr, Area(w), LightBorder);
  Text(cr, w.text, FontOfWindow(w), Ink(w), {2, 2, w.rect.width - 4, w.rect.height - 4}, CentreH | CentreV);
}

// Draws a 13-pixel box or circle at the left edge, centred on the window's height: a height of 21
// gives top = (21 - 13) / 2 = 4. Only a check value of 1 adds the mark; another value or a missing
// state leaves the box empty.
void DrawCheckMark(cairo_t* cr, const Window& w, bool radio) {
  const int box = 13, top = (w.rect.height - box) / 2;
  const auto* state = StateOf<ButtonCheckState>(w);
  const bool checked = state && state->check == 1;
  SetColour(cr, White);
  // The half-pixel inset keeps the one-pixel outline inside the 13 pixels and puts the box's lines
  // on pixel centres, where they stay sharp.
  if (radio) cairo_arc(cr, box / 2.0, top + box / 2.0, box / 2.0 - 0.5, 0, 2 * M_PI);
  else cairo_rectangle(cr, 0.5, top + 0.5, box - 1, box - 1);
  // Keeps the path so that the stroke below outlines the same shape; a plain cairo_fill would
  // clear it.
  cairo_fill_preserve(cr);
  SetColour(cr, Rgb(51, 51, 51));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (!checked) return;
  if (radio) {
    cairo_arc(cr, box / 2.0, top + box / 2.0, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    return;
  }
  cairo_set_line_width(cr, 2);
  cairo_move_to(cr, 3, top + 6.5);
  cairo_line_to(cr, 5.5, top + 9.5);
  cairo_line_to(cr, 10, top + 3.5);
  cairo_stroke(cr);
}

void DrawCheckBox(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), Resolve(w.backColor, Face));
  DrawCheckMark(cr, w, w.className == u"RadioButton");
  // The text starts at 17, four pixels after the 13-pixel box.
  Text(cr, w.text, FontOfWindow(w), Ink(w), {17, 0, w.rect.width - 17, w.rect.height}, CentreV);
}

void DrawGroupBox(cairo_t* cr, const Window& w) {
  const FontSpec font = FontOfWindow(w);
  const int textHeight = TextHeight(cr, font);
  // The top line runs through the middle of the caption. With a text height of 16 the frame starts
  // at y = 8 and is 8 pixels shorter, so its bottom stays on the window's edge.
  Frame(cr, {0, textHeight / 2, w.rect.width, w.rect.height - textHeight / 2}, Rgb(220, 220, 220));
  // The caption interrupts the top line.
  const int captionWidth = std::min(w.rect.width - 12, TextWidth(cr, w.text, font) + 4);
  // Painted over the frame, so it must come after it; an empty caption leaves the line whole.
  if (!w.text.empty()) Fill(cr, {6, 0, captionWidth, textHeight}, Resolve(w.backColor, Face));
  Text(cr, w.text, font, Ink(w), {8, 0, w.rect.width - 16, textHeight}, AlignLeft);
}

void DrawLabel(cairo_t* cr, const Window& w) {
  // A label without a back colour is not filled, so what was drawn beneath it, such as the form's
  // background picture, shows through.
  if (w.backColor != SystemColor) Fill(cr, Area(w), Resolve(w.backColor, Face));
  const auto* state = StateOf<LabelState>(w);
  const unsigned flags = (state && state->wordWrap ? Wrap : 0) | (state && state->centred ? CentreH : 0);
  Text(cr, w.text, FontOfWindow(w), Ink(w), Area(w), flags);
}

void DrawEditBox(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), Resolve(w.backColor, White));
  Frame(cr, Area(w), Border);
  const auto* state = StateOf<EditState>(w);
  const bool multi = state && state->multiLine;
  // Multi-line text wraps and is not centred vertically; a missing state counts as single-line.
  const unsigned flags = (state && state->centred ? CentreH : 0) | (multi ? Wrap : CentreV);
  Text(cr, w.text, FontOfWindow(w), Ink(w), {3, 2, w.rect.width - 6, w.rect.height - 4}, flags);
}

void DrawComboBox(cairo_t* cr, const Window& w) {
  const auto* state = StateOf<ComboState>(w);
  // A missing state draws like an editable box, with a white background.
  const bool list = state && !state->editable;
  Fill(cr, Area(w), list ? ButtonFace : White);
  Frame(cr, Area(w), LightBorder);
  // The arrow's column is 17 pixels, or a third of a narrow box: a width of 30 gives 10 and puts
  // the arrow's centre at x = 30 - 5 = 25.
  const int arrow = std::min(17, w.rect.width / 3);
  Text(cr, w.text, FontOfWindow(w), Ink(w), {4, 0, w.rect.width - arrow - 6, w.rect.height}, CentreV);
  SetColour(cr, Rgb(96, 96, 96));
  const double cx = w.rect.width - arrow / 2.0, cy = w.rect.height / 2.0;
  cairo_move_to(cr, cx - 4, cy - 2);
  cairo_line_to(cr, cx, cy + 2);
  cairo_line_to(cr, cx + 4, cy - 2);
  cairo_set_line_width(cr, 1.2);
  cairo_stroke(cr);
}

void DrawProgressBar(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), Rgb(230, 230, 230));
  Frame(cr, Area(w), Rgb(188, 188, 188));
  const auto* state = StateOf<ProgressState>(w);
  // An empty or reversed range leaves the bar unfilled and never reaches the division below.
  if (!state || state->maximum <= state->minimum) return;
  // The cast to double keeps the fraction: position 50 in 0 to 200 gives 0.25, so a bar 102 pixels
  // wide fills 100 * 0.25 = 25 pixels inside its frame.
  const double part = double(state->position - state->minimum) / (state->maximum - state->minimum);
  Fill(cr, {1, 1, static_cast<int32_t>((w.rect.width - 2) * part), w.rect.height - 2}, Rgb(6, 176, 37));
}

void DrawSliderBar(cairo_t* cr, const Window& w) {
  const auto* state = StateOf<SliderState>(w);
  const int mid = w.rect.height / 2 - 2;
  Fill(cr, {6, mid - 2, w.rect.width - 12, 4}, Rgb(231, 234, 234));
  Frame(cr, {6, mid - 2, w.rect.width - 12, 4}, Rgb(214, 214, 214));
  if (!state || state->maximum <= state->minimum) return;
  // The double span keeps the divisions below from truncating. With a window width of 112 and a
  // range of 0 to 10, position 5 gives x = 6 + 0.5 * 100 = 56, and the 11-pixel thumb starts at
  // 51.
  const double span = state->maximum - state->minimum, width = w.rect.width - 12;
  // A frequency of zero or less draws no ticks; without that test a zero step would never end the
  // loop.
  for (int tick = state->minimum; state->tickFrequency > 0 && tick <= state->maximum; tick += state->tickFrequency)
    Fill(cr, {6 + static_cast<int32_t>((tick - state->minimum) / span * width), mid + 8, 1, 4}, Border);
  const int x = 6 + static_cast<int32_t>((state->position - state->minimum) / span * width);
  Fill(cr, {x - 5, mid - 8, 11, 16}, Rgb(0, 122, 217));
}

// Relies on GridControl keeping one width, and one cell in each row, for every column. Columns
// that start beyond the window's right edge are skipped.
void DrawGridRow(cairo_t* cr, const Window& w, const GridState& grid, size_t row, int top, int height) {
  const FontSpec font = FontOfWindow(w);
  int left = 0;
  for (int32_t column = 0; column < grid.columnCount && left < w.rect.width; ++column) {
    const int width = grid.columnWidths[static_cast<size_t>(column)];
    const bool fixed = static_cast<int32_t>(row) < grid.fixedRows || column < grid.fixedColumns;
    const WindowRect cell{left, top, width, height};
    Fill(cr, cell, fixed ? Face : White);
    // One pixel larger than the cell, so it overlaps the next column and row and neighbours share
    // a line: a 50-pixel column at 0 is framed over 51 pixels, and the next one starts at 50.
    Frame(cr, {left, top, width + 1, height + 1}, Rgb(200, 200, 200));
    Text(cr, grid.rows[row][static_cast<size_t>(column)], font, Black, {left + 3, top, width - 6, height},
         CentreV | (fixed ? CentreH : 0));
    left += width;
  }
}

void DrawGrid(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), Rgb(171, 171, 171));
  const auto* grid = StateOf<GridState>(w);
  if (!grid) return;
  int top = 0;
  // Only the rows that fit are drawn, however many the grid holds.
  for (size_t row = 0; row < grid->rows.size() && top < w.rect.height; ++row) {
    DrawGridRow(cr, w, *grid, row, top, grid->defaultRowHeight);
    top += grid->defaultRowHeight;
  }
  // Drawn after the cells so that they do not cover the outer border.
  Frame(cr, Area(w), Border);
}

void DrawSurface(cairo_t* cr, cairo_surface_t* surface) {
  cairo_set_source_surface(cr, surface, 0, 0);
  cairo_paint(cr);
}

void DrawPainter(cairo_t* cr, const Window& w) {
  const auto* state = StateOf<PainterState>(w);
  Fill(cr, Area(w), Resolve(w.backColor, Face));
  // The surface is borrowed from the painter's canvas, so it is not destroyed here, unlike the
  // ones made from a bitmap below.
  if (state && state->canvas) DrawSurface(cr, static_cast<cairo_surface_t*>(state->canvas->NativeSurface()));
}

// Draws the picture unscaled from the top-left corner; the caller's clip cuts off what does not
// fit. The surface is made for this one drawing and released after it.
void DrawPictureBox(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), Resolve(w.backColor, Face));
  const auto* state = StateOf<PictureState>(w);
  if (!state || !state->picture || state->picture->IsEmpty()) return;
  cairo_surface_t* surface = SurfaceFromBitmap(*state->picture);
  DrawSurface(cr, surface);
  cairo_surface_destroy(surface);
}

// A hosted control that draws itself covers the site's client area.
void DrawActiveXSite(cairo_t* cr, const Window& w) {
  Fill(cr, Area(w), White);
  if (const Bitmap picture = ActiveXControlSite::ControlPicture(w); !picture.IsEmpty()) {
    cairo_surface_t* surface = SurfaceFromBitmap(picture);
    DrawSurface(cr, surface);
    cairo_surface_destroy(surface);
  }
  Frame(cr, Area(w), LightBorder);
}

void DrawUnknown(cairo_t* cr, const Window& w) { Frame(cr, Area(w), Border); }

struct KindRenderer {
  std::u16string_view className;
  void (*draw)(cairo_t*, const Window&);
};
// Names are compared exactly and the first match wins. A new kind needs a row and a larger array
// size; a size beyond the rows given would add entries with an empty name and a null function.
constexpr std::array<KindRenderer, 13> Renderers{{
    {u"PushButton", DrawPushButton},
    {u"CheckBox", DrawCheckBox},
    {u"RadioButton", DrawCheckBox},
    {u"GroupBox", DrawGroupBox},
    {u"Label", DrawLabel},
    {u"EditBox", DrawEditBox},
    {u"ComboBox", DrawComboBox},
    {u"ProgressBar", DrawProgressBar},
    {u"SliderBar", DrawSliderBar},
    {u"GridControl", DrawGrid},
    {u"Painter", DrawPainter},
    {u"PictureBox", DrawPictureBox},
    {u"ActiveXControlSite", DrawActiveXSite},
}};

}  // namespace

void ControlRenderer::Draw(cairo_t* cr, const Window& window) {
  for (const KindRenderer& renderer : Renderers)
    if (renderer.className == window.className) return renderer.draw(cr, window);
  DrawUnknown(cr, window);
}
