/*
 * Keeps a picture in one vector without row padding, so pixel (x, y) is at index y * width + x.
 * Coordinates are not checked; callers must stay within the size.
 */
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// A 32-bit ARGB picture (0xAARRGGBB per pixel, not premultiplied), rows top-down.
class Bitmap {
public:
  Bitmap() = default;
  Bitmap(int width, int height, uint32_t fill = 0xFFFFFFFFu);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsEmpty() const { return width_ <= 0 || height_ <= 0; }
  uint32_t Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, uint32_t argb) { pixels_[static_cast<size_t>(y) * width_ + x] = argb; }
  uint32_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint32_t* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const std::vector<uint32_t>& Pixels() const { return pixels_; }
  // For changing pixel values only: the accessors rely on the vector holding exactly width *
  // height elements.
  std::vector<uint32_t>& Pixels() { return pixels_; }

  friend bool operator==(const Bitmap&, const Bitmap&) = default;

private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint32_t> pixels_;
};
