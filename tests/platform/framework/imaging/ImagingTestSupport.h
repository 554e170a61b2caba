#pragma once
#include <cstdint>
#include "platform/base/BasicTypes.h"
#include "platform/framework/imaging/Bitmap.h"

// A 24-bit BMP file read back field by field, independently of the encoder under test.
struct ParsedBmp {
  bool valid = false;
  uint32_t fileSize = 0, reserved = 0, pixelOffset = 0;
  uint32_t headerSize = 0;
  int32_t width = 0, height = 0;
  uint16_t planes = 0, bitCount = 0;
  uint32_t compression = 0, imageSize = 0;
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  uint32_t coloursUsed = 0, coloursImportant = 0;
  Bitmap pixels;  // opaque RGB, rows top-down
};
ParsedBmp ParseBmp(const ByteBlock& bytes);

// Pixels of `picture` whose RGB differs from `argb`'s, counted in [x0, x1) x [y0, y1) (clipped).
int CountNot(const Bitmap& picture, uint32_t argb, int x0, int y0, int x1, int y1);

// A picture that is not uniform: each pixel's colour tells where it is.
Bitmap Gradient(int width, int height, uint8_t alpha = 0xFF);
