#pragma once
#include <cstdint>
#include <memory>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/imaging/GraphicsTypes.h"

// What Graphics fills shapes with: one straight-alpha ARGB colour, or a picture laid out from a
// texture origin (the brush's translation) in device pixels.
class Brush {
public:
  static Brush Solid(uint32_t argb);
  static Brush Texture(const Bitmap& picture, WrapMode wrap = WrapMode::Tile);

  bool IsTexture() const { return texture_ != nullptr; }
  uint32_t Color() const { return color_; }
  const Bitmap* TexturePicture() const { return texture_.get(); }
  WrapMode Wrap() const { return wrap_; }
  void SetWrap(WrapMode wrap) { wrap_ = wrap; }
  // Moves the texture origin by (dx, dy); translations add up.
  void TranslateTransform(float dx, float dy);
  float OffsetX() const { return offsetX_; }
  float OffsetY() const { return offsetY_; }

private:
  uint32_t color_ = 0xFF000000u;
  std::shared_ptr<const Bitmap> texture_;
  WrapMode wrap_ = WrapMode::Tile;
  float offsetX_ = 0;
  float offsetY_ = 0;
};
