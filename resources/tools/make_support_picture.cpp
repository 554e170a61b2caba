// Draws the support window's notice (1523 x 693) as a binary PPM; `cjpeg -progressive` makes the
// JPEG that the plug-in embeds.
// Build: g++ -std=c++20 make_support_picture.cpp $(pkg-config --cflags --libs pangocairo libqrencode)
#include <cairo.h>
#include <pango/pangocairo.h>
#include <qrencode.h>
#include <cstdio>

namespace {
constexpr int Width = 1523, Height = 693;

// Puts the top-left corner of the text's layout at (x, y) and paints in the context's current
// source colour, so the caller sets that first. The length -1 makes Pango read up to the
// terminating null.
void Text(cairo_t* cr, const char* text, const char* font, double x, double y) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string(font);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_text(layout, text, -1);
  cairo_move_to(cr, x, y);
  pango_cairo_show_layout(cr, layout);
  pango_font_description_free(desc);
  g_object_unref(layout);
}

// Version 0 lets the library pick the smallest symbol that holds the text. If encoding fails
// nothing is drawn, not even the white square; otherwise the source colour is black on return.
void Qr(cairo_t* cr, const char* text, double x, double y, double size) {
  QRcode* code = QRcode_encodeString(text, 0, QR_ECLEVEL_M, QR_MODE_8, 1);
  if (!code) return;
  // The 8 is a quiet zone of four modules on either side: a 25-module code at size 330 gets
  // modules of 330 / 33 = 10 pixels.
  const double m = size / (code->width + 8);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, x, y, size, size);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // Bit 0 of a module's byte marks it dark. The squares gather in one path that a single fill
  // paints after the loops.
  for (int r = 0; r < code->width; ++r)
    for (int c = 0; c < code->width; ++c)
      if (code->data[r * code->width + c] & 1) cairo_rectangle(cr, x + (c + 4) * m, y + (r + 4) * m, m, m);
  cairo_fill(cr);
  QRcode_free(code);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, Width, Height);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* bg = cairo_pattern_create_linear(0, 0, Width, Height);
  cairo_pattern_add_color_stop_rgb(bg, 0, 0.08, 0.36, 0.45);
  cairo_pattern_add_color_stop_rgb(bg, 1, 0.93, 0.55, 0.25);
  cairo_set_source(cr, bg);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  Text(cr, "技术支持", "Noto Sans CJK SC Bold 54", 70, 50);
  Text(cr, "扫描下方的码：联系我们、观看使用教程、获取使用技巧", "Noto Sans CJK SC 30", 70, 150);
  const char* labels[] = {"联系我们", "使用教程", "使用技巧"};
  const char* codes[] = {"https://tavrik.example/contact", "https://tavrik.example/tutorials",
                         "https://tavrik.example/tips"};
  for (int i = 0; i < 3; ++i) {
    // The codes start at 120, 590 and 1060, so the last one ends at 1390, inside the width.
    const double x = 120 + i * 470;
    Qr(cr, codes[i], x, 250, 330);
    // Qr leaves black as the source colour, so white is set again for each label.
    cairo_set_source_rgb(cr, 1, 1, 1);
    Text(cr, labels[i], "Noto Sans CJK SC 30", x + 100, 600);
  }
  // Pending drawing has to reach the pixel buffer before it is read directly.
  cairo_surface_flush(surface);
  FILE* out = std::fopen(argv[1], "wb");
  if (!out) return 1;
  std::fprintf(out, "P6\n%d %d\n255\n", Width, Height);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Rows may be padded, so the step from row to row is the stride and not Width * 4.
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < Height; ++y)
    for (int x = 0; x < Width; ++x) {
      const unsigned char* p = data + y * stride + x * 4;  // native-endian xRGB
      const unsigned char rgb[3] = {p[2], p[1], p[0]};
      std::fwrite(rgb, 1, 3, out);
    }
  std::fclose(out);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  cairo_pattern_destroy(bg);
  return 0;
}
