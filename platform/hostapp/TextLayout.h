#pragma once
#include <pango/pangocairo.h>
#include "platform/base/BasicTypes.h"

namespace hostapp {

// A pango layout of the text on a cairo context, one unit per point. The caller unrefs it.
PangoLayout* CreateTextLayout(cairo_t* cr, const WideText& text, const WideText& fontName,
                              double fontSize);
// What CreateTextLayout sets, for a layout kept to lay out one text after another.
void SetLayoutFont(PangoLayout* layout, const WideText& fontName, double fontSize);
void SetLayoutText(PangoLayout* layout, const WideText& text);
// UTF-8 form of a text for the drawing libraries (unpaired surrogates become U+FFFD).
std::string Utf8Of(const WideText& text);

}  // namespace hostapp
