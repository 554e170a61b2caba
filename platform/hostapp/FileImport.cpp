/*
 * Turns a file into one shape ready for a layer, then places it as a separate step. ReadImportFile
 * loads the bytes, judges the format by content and hands them to the native reader or the picture
 * decoder. The document stays untouched until PlaceImport, so a failed read leaves nothing behind.
 */
#include "platform/hostapp/FileImport.h"
#include <array>
#include "platform/framework/files/FilePaths.h"
#include "platform/hostapp/HostFailure.h"
#include "platform/hostapp/NativeDocumentFile.h"
#include "platform/hostapp/ShapeEditing.h"

namespace hostapp {
namespace {

struct FilterKind {
  int32_t filter;
  PictureKind kind;
};
constexpr std::array<FilterKind, 4> PictureFilters = {{
    {VgFilterBmp, PictureKind::Bmp},
    {VgFilterPng, PictureKind::Png},
    {VgFilterJpeg, PictureKind::Jpeg},
    {VgFilterPdf, PictureKind::Pdf},
}};

ShapePtr ReadPicture(ByteBlock bytes, PictureKind kind, const WideText& fileName,
                     const PageNode& page) {
  ShapePtr shape = ShapeNode::MakePicture(DecodePicture(std::move(bytes), kind, fileName));
  // Half of the leftover space goes on each side: a picture 200 wide on a page 600 wide starts at
  // x = 200. A picture larger than the page gets a negative offset.
  shape->transform = Affine::Translation((page.width - shape->localWidth) / 2,
                                         (page.height - shape->localHeight) / 2);
  return shape;
}

[[noreturn]] void Unknown(const WideText& fileName) {
  Fail(E_FAIL, u"The file \"" + fileName + u"\" is not in a format this host can import.");
}

}  // namespace

ShapePtr ReadImportFile(const WideText& fileName, int32_t filter, const PageNode& page) {
  ByteBlock bytes;
  if (!ReadFileBytes(fileName, bytes))
    Fail(E_FAIL, u"The file \"" + fileName + u"\" cannot be opened.");
  PictureKind detected{};
  bool isPicture = DetectPictureKind(bytes, detected);
  if (filter == VgFilterAuto) {
    if (IsNativeFile(bytes)) return ReadNativeFile(bytes, fileName);
    if (!isPicture) Unknown(fileName);
    return ReadPicture(std::move(bytes), detected, fileName, page);
  }
  if (filter == VgFilterNative) {
    if (!IsNativeFile(bytes)) Unknown(fileName);
    return ReadNativeFile(bytes, fileName);
  }
  for (const FilterKind& entry : PictureFilters)
    if (entry.filter == filter) {
      // An explicit filter must agree with the content: a PNG file requested as VgFilterJpeg is
      // refused, although VgFilterAuto would take it.
      if (!isPicture || detected != entry.kind) Unknown(fileName);
      return ReadPicture(std::move(bytes), entry.kind, fileName, page);
    }
  // Reached after the file has been read, so an unreadable file is reported ahead of a bad filter
  // code.
  Fail(E_INVALIDARG, u"Unknown import filter.");
}

void PlaceImport(const std::shared_ptr<LayerNode>& layer, const ShapePtr& shape) {
  // A freshly read shape has no layer yet, so it is added before DocumentOf looks up its document.
  AddToLayer(layer, shape);
  SelectOnly(*DocumentOf(*shape), {shape});
}

}  // namespace hostapp
