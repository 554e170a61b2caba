#pragma once
#include <optional>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/imaging/Brush.h"
#include "platform/framework/imaging/GraphicsTypes.h"

// A drawing surface on a bitmap, in real pixel coordinates: pictures drawn with interpolation and
// colour transforms, shapes filled with anti-aliased edges. Every call draws straight into the
// bitmap, so the bitmap can be read at any time; pixels a call does not touch keep their exact
// value, transparent ones included.
class Graphics {
public:
  explicit Graphics(Bitmap& target) : target_(target) {}

  void SetSmoothingMode(SmoothingMode mode) { smoothing_ = mode; }
  SmoothingMode Smoothing() const { return smoothing_; }
  void SetInterpolationMode(InterpolationMode mode) { interpolation_ = mode; }
  InterpolationMode Interpolation() const { return interpolation_; }

  // Draws the part `sourceRect` of the picture (the whole picture when absent) stretched into
  // `destination`, blended over what is there. With a matrix, the picture's colours go through it
  // first.
  void DrawImage(const Bitmap& picture, const RectF& destination,
                 const std::optional<RectF>& sourceRect = std::nullopt,
                 const ColorMatrix* matrix = nullptr);
  // Draws the picture at its own pixel size with its top-left corner at (x, y).
  void DrawImage(const Bitmap& picture, float x, float y);
  // The same drawing split in two, for a picture drawn at one place on many targets of this
  // target's size: PlaceImage resamples it (with this surface's modes) without touching the
  // target, DrawPlaced blends it onto the target. Together they give exactly the pixels of
  // DrawImage(picture, x, y), at the cost of a plain blend for every drawing after the first.
  PlacedImage PlaceImage(const Bitmap& picture, float x, float y) const;
  void DrawPlaced(const PlacedImage& placed);

  void FillRectangle(const Brush& brush, const RectF& rect);
  // The ellipse inscribed in `rect`.
  void FillEllipse(const Brush& brush, const RectF& rect);

private:
  Bitmap& target_;
  SmoothingMode smoothing_ = SmoothingMode::None;
  InterpolationMode interpolation_ = InterpolationMode::Bilinear;
};

// The picture with every pixel's straight colour put through the matrix, results clamped to 0 … 1.
Bitmap ApplyColorMatrix(const Bitmap& picture, const ColorMatrix& matrix);
