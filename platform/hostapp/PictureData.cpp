#include "platform/hostapp/PictureData.h"
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <array>
#include <cstring>
#include <string>
#include "platform/framework/imaging/PixbufReader.h"
#include "platform/base/TextCodec.h"
#include "platform/hostapp/BmpLayout.h"
#include "platform/hostapp/HostFailure.h"
#include "platform/hostapp/PdfDrawing.h"
#include "platform/hostapp/PictureStore.h"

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

// A drawing host refuses a picture this large before decoding it: its pixels alone would take
// gigabytes.
constexpr long long MaxPicturePixels = 100'000'000;

const char* LoaderType(PictureKind kind) {
  return kind == PictureKind::Bmp ? "bmp" : kind == PictureKind::Jpeg ? "jpeg" : "png";
}

WideText Decimal(long long value) { return FromUtf8(std::to_string(value)); }

WideText RasterRefusal(const PixbufReader& reader, const WideText& fileName) {
  const WideText quoted = u"\"" + fileName + u"\"";
  switch (reader.Result()) {
    case PixbufReader::Outcome::Truncated:
      return u"The file " + quoted + u" is cut short: it ends before the picture it holds.";
    case PixbufReader::Outcome::TooLarge:
      return u"The picture " + quoted + u" is " + Decimal(reader.DeclaredWidth()) + u" x " +
             Decimal(reader.DeclaredHeight()) + u" pixels; a picture of more than " + Decimal(MaxPicturePixels) +
             u" pixels cannot be imported.";
    default:
      if (reader.LoaderMessage().empty()) return Unreadable(fileName, "a picture");
      return u"The file " + quoted + u" is damaged: " + FromUtf8(reader.LoaderMessage()) + u".";
  }
}

// The plug-in's own work pictures are plain BMPs: their header says all a decode would tell, and
// the rows are all there. Anything else, and a plain BMP the host refuses, is decoded.
bool MeasurePlainBmp(PictureData& picture, const ByteBlock& bytes) {
  BmpLayout layout;
  if (!BmpLayout::Find(bytes, layout) || !layout.IsPlain24() ||
      static_cast<long long>(layout.width) * static_cast<long long>(layout.rowCount) > MaxPicturePixels)
    return false;
  picture.pixelWidth = layout.width;
  picture.pixelHeight = static_cast<int>(layout.rowCount);
  return true;
}

// Decodes the picture to learn its size; gives the resolution the decoder found (0 for none).
double MeasureDecoded(PictureData& picture, const ByteBlock& bytes, const WideText& fileName) {
  const PixbufReader reader(bytes, LoaderType(picture.kind), MaxPicturePixels);
  GdkPixbuf* pixbuf = reader.Pixbuf();
  if (!pixbuf) Fail(E_FAIL, RasterRefusal(reader, fileName));
  picture.pixelWidth = gdk_pixbuf_get_width(pixbuf);
  picture.pixelHeight = gdk_pixbuf_get_height(pixbuf);
  return PixbufDpi(pixbuf);
}

void MeasureRaster(PictureData& picture, const ByteBlock& bytes, const WideText& fileName) {
  const bool bmp = picture.kind == PictureKind::Bmp;
  const double decodedDpi = bmp && MeasurePlainBmp(picture, bytes) ? 0 : MeasureDecoded(picture, bytes, fileName);
  double dpi = bmp ? BmpDpi(bytes) : decodedDpi;
  if (dpi < 1) dpi = 96;
  picture.widthPoints = picture.pixelWidth * 72.0 / dpi;
  picture.heightPoints = picture.pixelHeight * 72.0 / dpi;
}

// A PDF is imported as what its first page draws: the object's box is the box of its drawing,
// not of its paper, and a page that draws nothing gives nothing to import.
void MeasurePdf(PictureData& picture, const ByteBlock& bytes, const WideText& fileName) {
  const PdfDrawing drawing(bytes);
  if (!drawing.IsOpen()) Fail(E_FAIL, Unreadable(fileName, "a PDF document"));
  const PdfDrawing::Extent ink = drawing.InkExtent();
  if (ink.IsEmpty()) Fail(E_FAIL, u"The PDF document \"" + fileName + u"\" draws nothing that could be imported.");
  picture.originX = ink.x;
  picture.originY = ink.y;
  picture.widthPoints = ink.width;
  picture.heightPoints = ink.height;
}

void Measure(PictureData& picture, const ByteBlock& bytes, const WideText& fileName) {
  if (picture.IsRaster())
    MeasureRaster(picture, bytes, fileName);
  else
    MeasurePdf(picture, bytes, fileName);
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
  // A BMP is measured first: its header tells at once whether it is refused, and packing the rows
  // of a picture that is then refused would be wasted. Other files are kept as they came, so the
  // store is asked before their decode, and a photo imported for every record is decoded once.
  if (kind == PictureKind::Bmp) Measure(*picture, bytes, fileName);
  picture->packed = PackedBytes::Pack(bytes);
  PictureStore& store = PictureStore::Shared();
  if (auto known = store.Find(kind, picture->packed)) return known;
  if (kind != PictureKind::Bmp) Measure(*picture, bytes, fileName);
  store.Add(picture);
  return picture;
}

}  // namespace hostapp
