/*
 * Paints a form into an off-screen cairo surface and returns it as a bitmap or writes it as a PNG.
 * Rendering goes from back to front: frame colour, title bar, client background, background
 * picture, then the tree of child windows, each drawn by ControlRenderer. The origin and clip are
 * narrowed at each level, so a child's rectangle is used as it stands, relative to its parent.
 */
#include "platform/framework/controls/FormSnapshot.h"
#include <cairo.h>
#include <algorithm>
#include <cstdio>
#include "platform/framework/imaging/BitmapSurface.h"
#include "platform/framework/controls/ControlRenderer.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/controls/SnapshotDrawing.h"
#include "platform/framework/windows/WindowRegistry.h"

using namespace snapshot;

namespace {

void DrawTitleBar(cairo_t* cr, const Window& form, int width) {
  Fill(cr, {0, 0, width, FormSnapshot::TitleBarHeight}, Rgb(255, 255, 255));
  FontSpec font = DefaultGuiFont();
  font.faceName = u"微软雅黑";
  Text(cr, form.text, font, Rgb(0, 0, 0), {10, 0, width - 120, FormSnapshot::TitleBarHeight}, CentreV);
  // Caption buttons from the right: close, then maximise and minimise when the style has them.
  int right = width - 46;
  // Each call moves `right` 46 pixels left, so an absent button leaves no gap: at a width of 400
  // the close button is at 354, and the next one present is at 308.
  const auto glyph = [&](std::u16string_view text) {
    Text(cr, text, font, Rgb(0, 0, 0), {right, 0, 46, FormSnapshot::TitleBarHeight}, CentreH | CentreV);
    right -= 46;
  };
  glyph(u"✕");
  if (form.style & WS_MAXIMIZEBOX) glyph(u"□");
  if (form.style & WS_MINIMIZEBOX) glyph(u"—");
}

// The picture must not be empty, since its width and height are divisors here; Render tests this
// first.
void DrawPicture(cairo_t* cr, const Bitmap& picture, PictureLayout layout, int width, int height) {
  cairo_surface_t* surface = SurfaceFromBitmap(picture);
  const double pw = picture.Width(), ph = picture.Height();
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  if (layout == PictureLayout::Stretched) {
    cairo_scale(cr, width / pw, height / ph);
  } else if (layout == PictureLayout::CentredShrunk) {
    // The limit of 1.0 keeps small pictures at their own size. A 400 x 200 picture in a 200 x 200
    // area gets scale 0.5 and is moved by (0, 50); the move comes before the scaling, so it is in
    // client pixels.
    const double scale = std::min({1.0, width / pw, height / ph});
    cairo_translate(cr, (width - pw * scale) / 2, (height - ph * scale) / 2);
    cairo_scale(cr, scale, scale);
  }
  cairo_set_source_surface(cr, surface, 0, 0);
  // Tiles repeat; a scaled picture's edge pixels are padded, not blended with the space around.
  cairo_pattern_set_extend(cairo_get_source(cr),
                           layout == PictureLayout::Tiled ? CAIRO_EXTEND_REPEAT : CAIRO_EXTEND_PAD);
  // Padding would smear the edge pixels over the rest of the area, so these layouts clip to the
  // picture, measured in its own pixels because any scaling already applies.
  if (layout == PictureLayout::TopLeft || layout == PictureLayout::CentredShrunk) {
    cairo_rectangle(cr, 0, 0, pw, ph);
    cairo_clip(cr);
  }
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
  cairo_paint(cr);
  cairo_restore(cr);
  cairo_surface_destroy(surface);
}

void DrawChildren(cairo_t* cr, WindowHandle parent) {
  auto children = WindowRegistry::Instance().Children(parent);
  // The first-created child lies on top, so it is drawn last.
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const Window& window = **child;
    // Skips the window's whole subtree, so the children of a hidden group box are not drawn
    // either.
    if (!window.IsVisible()) continue;
    cairo_save(cr);
    cairo_translate(cr, window.rect.left, window.rect.top);
    cairo_rectangle(cr, 0, 0, window.rect.width, window.rect.height);
    cairo_clip(cr);
    ControlRenderer::Draw(cr, window);
    // Runs inside this window's clip and origin, which puts its children on top of it and cuts
    // them at its edges.
    DrawChildren(cr, window.handle);
    cairo_restore(cr);
  }
}

}  // namespace

Bitmap FormSnapshot::Render(const FormWindow& form) {
  Window* window = form.LiveWindow();
  if (!window) return {};
  // At least one pixel each way, so a collapsed form still gives a picture. A 300 x 200 client
  // area makes a 302 x 231 picture.
  const int clientWidth = std::max(1, window->rect.width), clientHeight = std::max(1, window->rect.height);
  const int width = clientWidth + 2 * BorderWidth, height = clientHeight + TitleBarHeight + BorderWidth;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  Fill(cr, {0, 0, width, height}, Rgb(100, 100, 100));
  DrawTitleBar(cr, *window, width);
  cairo_translate(cr, BorderWidth, TitleBarHeight);
  cairo_rectangle(cr, 0, 0, clientWidth, clientHeight);
  cairo_clip(cr);
  Fill(cr, {0, 0, clientWidth, clientHeight}, Resolve(window->backColor, Rgb(240, 240, 240)));
  if (auto picture = form.BackgroundPicture(); picture && !picture->IsEmpty())
    DrawPicture(cr, *picture, form.BackgroundLayout(), clientWidth, clientHeight);
  DrawChildren(cr, window->handle);
  cairo_destroy(cr);
  // Pending drawing must reach the surface's memory before its pixels are read.
  cairo_surface_flush(surface);
  Bitmap picture = BitmapFromSurface(surface);
  cairo_surface_destroy(surface);
  return picture;
}

bool FormSnapshot::SavePng(const FormWindow& form, const std::string& nativePath) {
  const Bitmap picture = Render(form);
  if (picture.IsEmpty()) return false;
  const ByteBlock png = EncodePng(picture);
  FILE* file = std::fopen(nativePath.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  // The close stands first so that it runs even after a short write; a failure while closing also
  // counts, since buffered data may be written only then.
  return std::fclose(file) == 0 && written;
}
