/*
 * Turns the host's UTF-16 texts into Pango layouts. CreateTextLayout makes the layout, then
 * applies the font and the text through the same two setters that a caller with a long-lived
 * layout uses by itself.
 */
#include "platform/hostapp/TextLayout.h"
#include <string>

namespace hostapp {

std::string Utf8Of(const WideText& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high surrogate followed by a low one makes one character, and ++i skips the second half:
    // D83D DE00 becomes 0x10000 + 0xF400 + 0x200 = 0x1F600.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000)
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    else if (c >= 0xD800 && c < 0xE000)
      c = 0xFFFD;
    char buffer[6];
    // g_unichar_to_utf8 writes no terminator, so its returned length decides how much is appended.
    out.append(buffer, g_unichar_to_utf8(c, buffer));
  }
  return out;
}

void SetLayoutFont(PangoLayout* layout, const WideText& fontName, double fontSize) {
  PangoFontDescription* font = pango_font_description_from_string(Utf8Of(fontName).c_str());
  pango_font_description_set_absolute_size(font, fontSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // The layout keeps its own copy of the description, so this one must be freed here.
  pango_font_description_free(font);
}

void SetLayoutText(PangoLayout* layout, const WideText& text) {
  const std::string utf8 = Utf8Of(text);
  pango_layout_set_text(layout, utf8.c_str(), static_cast<int>(utf8.size()));
}

PangoLayout* CreateTextLayout(cairo_t* cr, const WideText& text, const WideText& fontName,
                              double fontSize) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  SetLayoutFont(layout, fontName, fontSize);
  SetLayoutText(layout, text);
  return layout;
}

}  // namespace hostapp
