#pragma once
#include <array>
#include <cstdint>
#include <vector>

// The small value types of the framework's imaging surface (Graphics and its brushes).

// A rectangle in real pixel coordinates. Pixel (x, y) covers [x, x + 1) x [y, y + 1), so a
// rectangle on whole numbers covers whole pixels and one on halves straddles them.
struct RectF {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;
};

enum class SmoothingMode { None, AntiAlias };
enum class InterpolationMode { NearestNeighbor, Bilinear, HighQualityBicubic };
// Tile repeats a texture; Clamp shows it once and leaves everything outside it transparent.
enum class WrapMode { Tile, Clamp };

// A colour transform on the 0 … 1 scale, applied to straight (not premultiplied) colours as the row
// vector (r, g, b, a, 1) times the matrix: row 3 multiplies alpha, row 4 adds offsets.
struct ColorMatrix {
  std::array<std::array<float, 5>, 5> m{};

  static constexpr ColorMatrix Identity() {
    ColorMatrix identity;
    for (int i = 0; i < 5; ++i) identity.m[i][i] = 1.0f;
    return identity;
  }
  friend bool operator==(const ColorMatrix&, const ColorMatrix&) = default;
};

// A picture resampled once for one place on targets of one size (Graphics::PlaceImage): what
// drawing it there blends onto the target, premultiplied as the drawing surface holds it, over
// the whole pixels from (left, top). Empty when the drawing would touch no pixel.
struct PlacedImage {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::vector<uint32_t> premultiplied;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
};
