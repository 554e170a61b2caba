#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include "platform/base/BasicTypes.h"
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/imaging/Graphics.h"
#include "platform/framework/core/ObjectClass.h"

// The bare picture is held by a shared handle: copies of a generator share it, and the picture goes
// with the last handle. It has no stream form.
using SharedBitmap = std::shared_ptr<const Bitmap>;

template <>
struct FieldTraits<SharedBitmap> {
  static bool Equal(const SharedBitmap& a, const SharedBitmap& b) { return a == b; }
  static void Copy(SharedBitmap& to, const SharedBitmap& from) { to = from; }
  static void Save(ByteStream&, const SharedBitmap&) {}
  static void Load(ByteStream&, SharedBitmap&) {}
};

// Turns a text into a QR code picture (ISO/IEC 18004, level H, no quiet zone): black modules of
// 6 x 6 pixels on white, optionally with a logo in the middle, kept as the bytes of a 24-bit BMP.
class QrCodeGenerator : public ObjectClass<QrCodeGenerator> {
public:
  static constexpr std::u16string_view ClassName = u"QrCodeGenerator";
  static auto Members() {
    return MemberList(ByIdentity(), Field(&QrCodeGenerator::BareBitmap), Field(&QrCodeGenerator::ImageBytes),
                      Field(&QrCodeGenerator::GdiplusToken), Field(&QrCodeGenerator::LogoBytes),
                      Field(&QrCodeGenerator::RoundLogo), Field(&QrCodeGenerator::Composed),
                      Field(&QrCodeGenerator::FallbackLogoWidth), Field(&QrCodeGenerator::FallbackLogoHeight));
  }

  static constexpr int ModulePixels = 6;

  // Copies every member (as AssignFrom does); the bare picture is then shared, not duplicated.
  void CopyFrom(const QrCodeGenerator& other);

  // The BMP file bytes of the code of `text`, also kept in ImageBytes; empty when the text cannot
  // be encoded. The three integers after the text and the one after `round` are not used; the
  // colour offsets are added to every channel (0 leaves the picture as it is); `logo` holds the
  // bytes of a picture file or nothing; a non-zero `round` cuts the logo round. The fallback logo
  // size only matters when there is no logo, and then nothing is drawn.
  ByteBlock MakeBitmap(const WideText& text, int32_t, int32_t, int32_t, double red, double green, double blue,
                       const ByteBlock& logo, int32_t round, int32_t, double fallbackLogoWidth,
                       double fallbackLogoHeight);
  // Writes ImageBytes to the file (a Windows path text); false for an empty path or a file that
  // cannot be written. Empty ImageBytes give an empty file.
  bool SaveToFile(const WideText& path) const;

  // The colour pass and the logo over a bare picture given as image file bytes; BMP bytes result.
  ByteBlock ComposeLogo(const ByteBlock& barePicture, double red, double green, double blue, const ByteBlock& logo,
                        int32_t round, double fallbackLogoWidth, double fallbackLogoHeight);
  // The logo stretched into a trunc(width) x trunc(height) picture, cut to the inscribed ellipse
  // when `round` is non-zero, as PNG bytes; transparent where the logo is not a picture, empty
  // for a size under one pixel.
  static ByteBlock MakeLogoImage(const ByteBlock& logo, double width, double height, int32_t round);

  // The picture the last MakeBitmap composed: the pixels of the BMP file it returned (null when it
  // returned nothing), for a preview that would otherwise decode that file again.
  const SharedBitmap& Picture() const { return picture_; }

  SharedBitmap BareBitmap;
  ByteBlock ImageBytes;
  // The framework's imaging needs no session, so no token is ever handed out: the member keeps its
  // place in the stream form (8 bytes) and stays 0.
  uint64_t GdiplusToken = 0;
  ByteBlock LogoBytes;
  int32_t RoundLogo = 0;
  int32_t Composed = 0;
  double FallbackLogoWidth = 0.0;
  double FallbackLogoHeight = 0.0;

private:
  // The logo cut and resampled at its place on a code of one size; what it was made from is its
  // key.
  struct PlacedLogo {
    ByteBlock logo;
    int width = 0;
    int height = 0;
    bool round = false;
    PlacedImage image;
  };

  void RecordComposition(const ByteBlock& logo, int32_t round, double fallbackLogoWidth, double fallbackLogoHeight);
  static Bitmap CutLogo(const ByteBlock& logo, double width, double height, int32_t round);
  Bitmap& ComposeOnto(Bitmap& picture, double red, double green, double blue, const ByteBlock& logo, int32_t round);
  const PlacedImage& PlaceLogo(const Graphics& graphics, const Bitmap& picture, const ByteBlock& logo, int32_t round);

  // Neither is a member of the class's stored form, and neither changes what a call makes: the
  // placed logo is made again whenever the logo's bytes, the code's size or the cut differ from
  // the last call's, and the picture is replaced by every MakeBitmap.
  PlacedLogo placedLogo_;
  SharedBitmap picture_;
};
