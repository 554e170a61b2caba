#pragma once
#include <cstdint>
#include <functional>
#include "platform/base/BasicTypes.h"
#include "platform/framework/imaging/Bitmap.h"

// Picture files to bitmaps and back: what the system's imaging library does for the framework.

// Decodes a PNG, JPEG, BMP or GIF file held in bytes (a GIF's first frame), alpha kept. Anything
// else, a damaged or cut-short file or a picture of more than MaxDecodedPixels gives false and
// leaves `out` as it was.
bool DecodeImage(const ByteBlock& bytes, Bitmap& out);
inline constexpr long long MaxDecodedPixels = 1LL << 26;

// Whether the leading bytes are those of a format DecodeImage reads (PNG, JPEG, BMP or GIF); the
// rest of the file is not looked at.
bool IsPictureFormat(const ByteBlock& bytes);

// A PNG file of the picture, 8-bit RGBA, lossless; empty for an empty picture.
ByteBlock EncodePng(const Bitmap& picture);

// A Windows BMP file of the picture: 24 bits per pixel, BI_RGB, rows bottom-up and padded to four
// bytes, no colour table, resolution left unspecified (0). Alpha is dropped, the colour taken as it
// is. Empty for an empty picture.
ByteBlock EncodeBmp24(const Bitmap& picture);
// The same file of a picture held elsewhere: writeRow(y, out) puts the B, G, R bytes of row y
// (counted from the top) at out. Empty for an empty picture.
using BmpRowWriter = std::function<void(int y, uint8_t* out)>;
ByteBlock EncodeBmp24(int width, int height, const BmpRowWriter& writeRow);
// The same for a picture held in rows of 32-bit pixels: rowOf(y) gives row y, and
// writePixels(row, out) puts the B, G, R bytes of such a row at out. A row with the same pixels
// as the one below it is given the bytes that one was written as.
using BmpRowSource = std::function<const uint32_t*(int y)>;
using BmpPixelWriter = std::function<void(const uint32_t* row, uint8_t* out)>;
ByteBlock EncodeBmp24(int width, int height, const BmpRowSource& rowOf, const BmpPixelWriter& writePixels);
