#pragma once
#include <cairo.h>
#include "platform/base/BasicTypes.h"
#include "platform/framework/imaging/Bitmap.h"

// Between the framework's straight-alpha bitmaps and cairo's premultiplied ARGB32 surfaces.
// Private to the framework's drawing code.

// A new image surface holding the picture (never null; an empty picture gives a 0 x 0 surface).
cairo_surface_t* SurfaceFromBitmap(const Bitmap& picture);
// The surface's pixels as a straight-alpha bitmap.
Bitmap BitmapFromSurface(cairo_surface_t* surface);
// Writes the surface back into a bitmap of the same size, leaving every pixel whose premultiplied
// value did not change exactly as it was (so untouched transparent pixels keep their colour).
void StoreSurface(cairo_surface_t* surface, Bitmap& picture);
// Blends a block of premultiplied pixels (rows of `width`, its first pixel at left, top) over the
// picture, clipped to it: what painting a surface of them there, at whole pixels, over the
// picture's surface and storing that back gives.
void BlendPremultiplied(Bitmap& picture, int left, int top, int width, int height, const uint32_t* pixels);
// The surface's pixels as a 24-bit BMP file, the colour taken as BitmapFromSurface gives it and
// the alpha dropped, as EncodeBmp24 of that bitmap writes it, without the bitmap in between.
ByteBlock EncodeSurfaceBmp24(cairo_surface_t* surface);
