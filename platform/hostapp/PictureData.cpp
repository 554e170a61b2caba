#include "platform/hostapp/PictureData.h"
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <array>
#include <cstring>
#include "platform/hostapp/HostFailure.h"
#include "platform/hostapp/PdfDrawing.h"

namespace hostapp {
namespace {

struct Signature {
  PictureKind kind;
  std::string_view magic;
};
constexpr std::array<Signature, 4> Signatures = {{
    {PictureKind::Bmp, "BM"},
    {PictureKind::Png, "\x89PNG\r\n\x1a\n"},
    {PictureKind::Jpeg, "\xFF\xD8\xFF"},
    {PictureKind::Pdf, "%PDF-"},
}};

uint32_t ReadLe32(const ByteBlock& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// A BMP's horizontal resolution (BITMAPINFOHEADER, pixels per metre); 0 when it has none.
double BmpDpi(const ByteBlock& b) {
  if (b.size() < 42 || ReadLe32(b, 14) < 40) return 0;
  return ReadLe32(b, 38) * 0.0254;
}

double PixbufDpi(GdkPixbuf* pixbuf) {
  const char* dpi = gdk_pixbuf_get_option(pixbuf, "x-dpi");
  return dpi ? std::atof(dpi) : 0;
}

WideText Unreadable(const WideText& fileName, const char* what) {
  return u"The file \"" + fileName + u"\" cannot be read as " +
         WideText(what, what + std::strlen(what)) + u".";
}

void DecodeRaster(PictureData& picture, const WideText& fileName) {
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  bool ok = gdk_pixbuf_loader_write(loader, picture.bytes.data(), picture.bytes.size(), nullptr);
  ok = gdk_pixbuf_loader_close(loader, nullptr) && ok;
  GdkPixbuf* pixbuf = ok ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  if (!pixbuf) {
    g_object_unref(loader);
    Fail(E_FAIL, Unreadable(fileName, "a picture"));
  }
  picture.pixelWidth = gdk_pixbuf_get_width(pixbuf);
  picture.pixelHeight = gdk_pixbuf_get_height(pixbuf);
  double dpi = picture.kind == PictureKind::Bmp ? BmpDpi(picture.bytes) : PixbufDpi(pixbuf);
  if (dpi < 1) dpi = 96;
  picture.widthPoints = picture.pixelWidth * 72.0 / dpi;
  picture.heightPoints = picture.pixelHeight * 72.0 / dpi;
  g_object_unref(loader);
}

// A PDF is imported as what its first page draws: the object's box is the box of its drawing,
// not of its paper, and a page that draws nothing gives nothing to import.
void DecodePdf(PictureData& picture, const WideText& fileName) {
  const PdfDrawing drawing(picture.bytes);
  if (!drawing.IsOpen()) Fail(E_FAIL, Unreadable(fileName, "a PDF document"));
  const PdfDrawing::Extent ink = drawing.InkExtent();
  if (ink.IsEmpty()) Fail(E_FAIL, u"The PDF document \"" + fileName + u"\" draws nothing that could be imported.");
  picture.originX = ink.x;
  picture.originY = ink.y;
  picture.widthPoints = ink.width;
  picture.heightPoints = ink.height;
}

}  // namespace

bool DetectPictureKind(const ByteBlock& bytes, PictureKind& kind) {
  for (const Signature& s : Signatures) {
    if (bytes.size() >= s.magic.size() &&
        std::memcmp(bytes.data(), s.magic.data(), s.magic.size()) == 0) {
      kind = s.kind;
      return true;
    }
  }
  return false;
}

std::shared_ptr<const PictureData> DecodePicture(ByteBlock bytes, PictureKind kind,
                                                 const WideText& fileName) {
  auto picture = std::make_shared<PictureData>();
  picture->kind = kind;
  picture->bytes = std::move(bytes);
  if (picture->IsRaster())
    DecodeRaster(*picture, fileName);
  else
    DecodePdf(*picture, fileName);
  return picture;
}

}  // namespace hostapp
