#pragma once
#include <cairo.h>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/text/FontText.h"
#include "platform/framework/windows/WindowStyles.h"

// Drawing helpers of the window snapshots, private to the framework: colours, frames and texts
// laid out by pango in a rectangle.
namespace snapshot {

constexpr unsigned AlignLeft = 0, CentreH = 1, CentreV = 2, Wrap = 4;  // text flags

COLORREF Resolve(COLORREF color, COLORREF systemDefault);
void SetColour(cairo_t* cr, COLORREF color);
void Fill(cairo_t* cr, const WindowRect& rect, COLORREF color);
void Frame(cairo_t* cr, const WindowRect& rect, COLORREF color);
// The font of a window's font text (the system font when empty), at the display's resolution.
FontSpec FontOf(const WideText& fontText);
void Text(cairo_t* cr, std::u16string_view text, const FontSpec& font, COLORREF color, const WindowRect& box,
          unsigned flags);
int TextHeight(cairo_t* cr, const FontSpec& font);
int TextWidth(cairo_t* cr, std::u16string_view text, const FontSpec& font);

}  // namespace snapshot
