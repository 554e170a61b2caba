#include "rendering/QrCodeGenerator.h"
#include <algorithm>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/imaging/Graphics.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "rendering/QrModuleMatrix.h"

namespace {

constexpr uint32_t DarkPixel = 0xFF000000u;
constexpr uint32_t LightPixel = 0xFFFFFFFFu;
// The logo is a quarter of the code's width.
constexpr double LogoShare = 0.25;

// Modules of 6 x 6 pixels, module (0, 0) at the top-left corner, no quiet zone. Each module row is
// painted once and copied to the five pixel rows below it.
Bitmap PaintModules(const QrModuleMatrix& modules) {
  constexpr int size = QrCodeGenerator::ModulePixels;
  const int side = modules.Width() * size;
  Bitmap picture(side, side, LightPixel);
  for (int r = 0; r < modules.Width(); ++r) {
    uint32_t* first = picture.Row(r * size);
    for (int c = 0; c < modules.Width(); ++c)
      if (modules.IsDark(r, c)) std::fill_n(first + c * size, size, DarkPixel);
    for (int y = 1; y < size; ++y) std::copy_n(first, side, picture.Row(r * size + y));
  }
  return picture;
}

// Identity but for the alpha row: every channel gains alpha times its offset.
ColorMatrix OffsetMatrix(double red, double green, double blue) {
  ColorMatrix matrix = ColorMatrix::Identity();
  matrix.m[3] = {static_cast<float>(red), static_cast<float>(green), static_cast<float>(blue), 1.0f, 0.0f};
  return matrix;
}

void SetHighQuality(Graphics& graphics) {
  graphics.SetSmoothingMode(SmoothingMode::AntiAlias);
  graphics.SetInterpolationMode(InterpolationMode::HighQualityBicubic);
}

RectF WholeOf(const Bitmap& picture) {
  return {0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height())};
}

}  // namespace

void QrCodeGenerator::CopyFrom(const QrCodeGenerator& other) { AssignFrom(other); }

ByteBlock QrCodeGenerator::MakeBitmap(const WideText& text, int32_t, int32_t, int32_t, double red, double green,
                                      double blue, const ByteBlock& logo, int32_t round, int32_t,
                                      double fallbackLogoWidth, double fallbackLogoHeight) {
  const QrModuleMatrix modules = EncodeQrModules(text, 0);
  if (!modules.IsEmpty()) BareBitmap = std::make_shared<const Bitmap>(PaintModules(modules));
  RecordComposition(logo, round, fallbackLogoWidth, fallbackLogoHeight);
  // The bare picture goes to the composition as it is: its BMP form holds the same pixels. With
  // nothing to compose, the bare picture is the result. Composed over the opaque bare picture,
  // every pixel stays opaque, so the picture is exactly what its BMP file reads back as.
  if (modules.IsEmpty())
    picture_.reset();
  else if (logo.empty() && OffsetMatrix(red, green, blue) == ColorMatrix::Identity())
    picture_ = BareBitmap;
  else {
    Bitmap picture = *BareBitmap;
    picture_ = std::make_shared<const Bitmap>(std::move(ComposeOnto(picture, red, green, blue, logo, round)));
  }
  ImageBytes = picture_ ? EncodeBmp24(*picture_) : ByteBlock{};
  return ImageBytes;
}

ByteBlock QrCodeGenerator::ComposeLogo(const ByteBlock& barePicture, double red, double green, double blue,
                                       const ByteBlock& logo, int32_t round, double fallbackLogoWidth,
                                       double fallbackLogoHeight) {
  RecordComposition(logo, round, fallbackLogoWidth, fallbackLogoHeight);
  Bitmap picture;
  if (!DecodeImage(barePicture, picture)) return {};
  return EncodeBmp24(ComposeOnto(picture, red, green, blue, logo, round));
}

void QrCodeGenerator::RecordComposition(const ByteBlock& logo, int32_t round, double fallbackLogoWidth,
                                        double fallbackLogoHeight) {
  LogoBytes = logo;
  RoundLogo = round;
  Composed = 1;
  FallbackLogoWidth = fallbackLogoWidth;
  FallbackLogoHeight = fallbackLogoHeight;
}

// The fallback logo size is not needed here: without a logo it would only centre a picture that
// is not there.
Bitmap& QrCodeGenerator::ComposeOnto(Bitmap& picture, double red, double green, double blue,
                                     const ByteBlock& logo, int32_t round) {
  Graphics graphics(picture);
  SetHighQuality(graphics);
  const ColorMatrix matrix = OffsetMatrix(red, green, blue);
  // With no offsets the pass would draw the opaque picture over itself unchanged.
  if (!(matrix == ColorMatrix::Identity())) graphics.DrawImage(picture, WholeOf(picture), WholeOf(picture), &matrix);
  if (!logo.empty()) graphics.DrawPlaced(PlaceLogo(graphics, picture, logo, round));
  return picture;
}

// A run puts the same logo on every record's code, and codes of one size take it at the same
// place: decoding, stretching and cutting it, and resampling it at its place, are done once for
// them; each code then only gets the ready logo blended over it, which gives the same pixels.
const PlacedImage& QrCodeGenerator::PlaceLogo(const Graphics& graphics, const Bitmap& picture, const ByteBlock& logo,
                                              int32_t round) {
  PlacedLogo& placed = placedLogo_;
  if (placed.width == picture.Width() && placed.height == picture.Height() && placed.round == (round != 0) &&
      placed.logo == logo)
    return placed.image;
  placed = {logo, picture.Width(), picture.Height(), round != 0, {}};
  const double side = picture.Width() * LogoShare;
  const Bitmap cut = CutLogo(logo, side, side, round);
  // Real coordinates, not rounded: the logo straddles pixels as the centring puts it.
  if (!cut.IsEmpty())
    placed.image = graphics.PlaceImage(cut, static_cast<float>((picture.Width() - cut.Width()) * 0.5),
                                       static_cast<float>((picture.Height() - cut.Height()) * 0.5));
  return placed.image;
}

ByteBlock QrCodeGenerator::MakeLogoImage(const ByteBlock& logo, double width, double height, int32_t round) {
  return EncodePng(CutLogo(logo, width, height, round));
}

// The picture is handed on as it is; a PNG file of it would hold the same straight-alpha pixels.
Bitmap QrCodeGenerator::CutLogo(const ByteBlock& logo, double width, double height, int32_t round) {
  if (!(width >= 1.0 && height >= 1.0) || width * height > static_cast<double>(MaxDecodedPixels)) return {};
  const RectF area{0, 0, static_cast<float>(width), static_cast<float>(height)};
  Bitmap stretched(static_cast<int>(width), static_cast<int>(height), 0);
  Bitmap source;
  if (DecodeImage(logo, source)) {
    Graphics graphics(stretched);
    SetHighQuality(graphics);
    // Stretched to the whole area, proportions not kept.
    graphics.DrawImage(source, area, WholeOf(source));
  }
  const Brush brush = Brush::Texture(stretched, WrapMode::Clamp);
  Bitmap cut(stretched.Width(), stretched.Height(), 0);
  Graphics graphics(cut);
  graphics.SetSmoothingMode(SmoothingMode::AntiAlias);
  if (round)
    graphics.FillEllipse(brush, area);
  else
    graphics.FillRectangle(brush, area);
  return cut;
}

bool QrCodeGenerator::SaveToFile(const WideText& path) const {
  if (path.empty()) return false;
  return WriteFileBytes(path, ImageBytes);
}
