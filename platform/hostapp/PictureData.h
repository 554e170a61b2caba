#pragma once
#include <memory>
#include <string>
#include "platform/base/BasicTypes.h"
#include "platform/hostapp/PackedBytes.h"

namespace hostapp {

enum class PictureKind { Bmp, Png, Jpeg, Pdf };

// The bytes of an imported picture file, kept with the shape: the file itself may be overwritten
// by the next import, and the document must still draw what was imported. They are kept packed
// (a document holds every picture it imported for its whole life), and a picture imported again
// with the same bytes is the same PictureData.
struct PictureData {
  PictureKind kind = PictureKind::Png;
  PackedBytes packed;
  int pixelWidth = 0;    // raster pictures only
  int pixelHeight = 0;
  double widthPoints = 0;   // natural size: pixels at the picture's own DPI (96 when it has
  double heightPoints = 0;  // none), or the box of what a PDF's first page draws
  double originX = 0;  // a PDF only: that box's top-left corner, in points from the page's
  double originY = 0;  // top-left corner (y down)

  bool IsRaster() const { return kind != PictureKind::Pdf; }
  // The file's bytes as they were imported.
  ByteBlock Bytes() const { return packed.Unpack(); }
};

// Tells the kind from the first bytes; false when it is none of the four.
bool DetectPictureKind(const ByteBlock& bytes, PictureKind& kind);
// Decodes enough to know the natural size; throws HostFailure (with the file name in its
// description) when the bytes are not a readable picture of that kind. Bytes imported before
// (and still in a document) give the picture they gave then.
std::shared_ptr<const PictureData> DecodePicture(ByteBlock bytes, PictureKind kind,
                                                 const WideText& fileName);

}  // namespace hostapp
