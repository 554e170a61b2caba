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
// The surface's pixels as a 24-bit BMP file, the colour taken as BitmapFromSurface gives it and
// the alpha dropped, as EncodeBmp24 of that bitmap writes it, without the bitmap in between.
ByteBlock EncodeSurfaceBmp24(cairo_surface_t* surface);
