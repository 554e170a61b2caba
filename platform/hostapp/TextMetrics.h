#pragma once
#include "platform/base/BasicTypes.h"

namespace hostapp {

// The logical size of a text laid out in one font, in points.
struct TextExtent {
  double width = 0;
  double height = 0;
};

TextExtent MeasureText(const WideText& text, const WideText& fontName, double fontSize);

}  // namespace hostapp
