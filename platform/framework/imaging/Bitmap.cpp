#include "platform/framework/imaging/Bitmap.h"
#include <algorithm>

Bitmap::Bitmap(int width, int height, uint32_t fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  // A picture with no area holds no pixels, so neither side keeps a size the other cannot fill.
  if (width_ == 0 || height_ == 0) width_ = height_ = 0;
  pixels_.assign(static_cast<size_t>(width_) * height_, fill);
}
