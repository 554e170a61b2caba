/*
 * Builds brushes; a texture's picture is copied once into shared read-only storage, which copies
 * of the brush share.
 */
#include "platform/framework/imaging/Brush.h"

Brush Brush::Solid(uint32_t argb) {
  Brush brush;
  brush.color_ = argb;
  return brush;
}

Brush Brush::Texture(const Bitmap& picture, WrapMode wrap) {
  Brush brush;
  brush.texture_ = std::make_shared<const Bitmap>(picture);
  brush.wrap_ = wrap;
  return brush;
}

void Brush::TranslateTransform(float dx, float dy) {
  offsetX_ += dx;
  offsetY_ += dy;
}
