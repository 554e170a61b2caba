/*
 * Draws QR codes with and without a logo and compares them pixel by pixel, so that a logo may
 * change only the area meant for it. The picture tests draw a bare code of the same text as the
 * baseline, then compare or count pixels inside and outside the logo's square or circle. Bytes
 * that are no picture must leave the code as if no logo had been given. Further tests call the
 * logo image step directly and check its size and transparency.
 */
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <string>
#include "QrTestSupport.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "rendering/QrCodeGenerator.h"
#include "rendering/QrModuleMatrix.h"

namespace {
using namespace qrtest;

// Must stay above notAPictureCases: that table reads the logo file while the namespace's variables
// are being initialised, which runs in order of definition within a source file.
const std::string fixtures = TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/";

ByteBlock Logo() { return ReadFile(fixtures + "qr-logo.png"); }

// Each call uses a new generator, so no state passes from the bare code to the one with a logo. At
// 6 pixels a module, a version-1 code of 21 modules is 126 pixels wide.
Bitmap Make(const WideText& text, const ByteBlock& logo, int32_t round) {
  QrCodeGenerator generator;
  return ReadBmp24(generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, logo, round, 1, 50.0, 50.0));
}

// Takes the largest difference over the three colour channels and ignores alpha: 0xFFE62828
// against 0xFFFFFFFF gives 215, from 0xFF minus 0x28.
int ChannelDistance(uint32_t a, uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 24; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
  return most;
}

// The logo square of a version-1 code: 31 pixels from (47.5, 47.5).
constexpr double SquareLeft = 47.5, SquareSide = 31.0;

// True when the pixel's unit square lies wholly outside [left, left + side) on either axis.
bool OutsideSquare(int x, int y) {
  // Pixels 47 and 78 are cut by the edge and count as inside: 47 + 1 exceeds 47.5, and 78 is below
  // 78.5. The outside therefore ends at 46 and starts again at 79.
  const auto outside = [](int v) { return v + 1 <= SquareLeft || v >= SquareLeft + SquareSide; };
  return outside(x) || outside(y);
}

// The nearest and farthest distance of the pixel's unit square from the logo circle's centre.
std::pair<double, double> DistanceFromCentre(int x, int y) {
  const double centre = SquareLeft + 31.5 / 2;
  // Clamping the centre, 63.25, into the pixel's span gives the nearest point; a span that holds
  // the centre gives distance 0. Pixel (48, 48) is nearest at its corner (49, 49), about 20.2
  // away.
  const double nx = std::clamp(centre, double(x), x + 1.0), ny = std::clamp(centre, double(y), y + 1.0);
  const double fx = std::max(std::abs(x - centre), std::abs(x + 1 - centre));
  const double fy = std::max(std::abs(y - centre), std::abs(y + 1 - centre));
  return {std::hypot(nx - centre, ny - centre), std::hypot(fx, fy)};
}

// Points of the logo fixture (40 x 24: red, green, blue and yellow quarters split by a white
// cross) and where they land once the logo is stretched into the 31.5-pixel square.
struct LogoPoint {
  double x, y;
  uint32_t colour;
};
constexpr std::array<LogoPoint, 5> logoPoints{{
    {9, 6, 0xFFE62828u},
    {30, 6, 0xFF28AA3Cu},
    {9, 18, 0xFF285AE6u},
    {30, 18, 0xFFFAD21Eu},
    {20, 12, 0xFFFFFFFFu},
}};

int PictureCoordinate(double logoCoordinate, double logoSide) {
  // The red point (9, 6) lands at 47.5 + 9 * 31.5 / 40 = 54.59 and 47.5 + 6 * 31.5 / 24 = 55.38,
  // so pixel (54, 55) is read.
  return static_cast<int>(std::floor(SquareLeft + logoCoordinate * 31.5 / logoSide));
}

class LogoShape : public testing::TestWithParam<int32_t> {};

TEST_P(LogoShape, ShowsTheStretchedLogoInItsSquareAndLeavesEveryOtherModule) {
  const Bitmap bare = Make(u"A", {}, 0);
  const Bitmap withLogo = Make(u"A", Logo(), GetParam());
  ASSERT_EQ(withLogo.Width(), 126);
  for (const LogoPoint& p : logoPoints) {
    const int x = PictureCoordinate(p.x, 40), y = PictureCoordinate(p.y, 24);
    EXPECT_LE(ChannelDistance(withLogo.Pixel(x, y), p.colour), 24) << x << "," << y;
  }
  size_t changedOutside = 0;
  for (int y = 0; y < 126; ++y)
    for (int x = 0; x < 126; ++x)
      if (OutsideSquare(x, y)) changedOutside += withLogo.Pixel(x, y) != bare.Pixel(x, y);
  EXPECT_EQ(changedOutside, 0u);
}

INSTANTIATE_TEST_SUITE_P(QrShapes, LogoShape, testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Round" : "Square"; });

uint32_t HalfWay(uint32_t a, uint32_t b) {
  // Starts with opaque alpha and averages each colour channel, rounding down: 0xE6 with 0x00 gives
  // 0x73.
  uint32_t mixed = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8)
    mixed |= ((((a >> shift) & 0xFF) + ((b >> shift) & 0xFF)) / 2) << shift;
  return mixed;
}

TEST(QrCodeLogo, SquareLogoCoversItsSquareAndStraddlesTheEdgePixels) {
  const Bitmap bare = Make(u"A", {}, 0);
  const Bitmap withLogo = Make(u"A", Logo(), 0);
  // The corner pixels of the square, wholly inside it, show the logo's corner colours.
  EXPECT_LE(ChannelDistance(withLogo.Pixel(48, 48), logoPoints[0].colour), 24);
  EXPECT_LE(ChannelDistance(withLogo.Pixel(77, 48), logoPoints[1].colour), 24);
  EXPECT_LE(ChannelDistance(withLogo.Pixel(48, 77), logoPoints[2].colour), 24);
  EXPECT_LE(ChannelDistance(withLogo.Pixel(77, 77), logoPoints[3].colour), 24);
  // The square starts and ends on half pixels: its edge pixels are half logo, half module.
  struct Edge {
    int x, y;
    uint32_t logo;
  };
  // Pixel 47 spans 47 to 48 and the square starts at 47.5; pixel 78 spans 78 to 79 and the square
  // ends at 78.5. The other coordinate, 53, is well inside, so only one edge cuts each pixel.
  constexpr std::array<Edge, 4> edges{{{47, 53, logoPoints[0].colour},
                                       {78, 53, logoPoints[1].colour},
                                       {53, 47, logoPoints[0].colour},
                                       {53, 78, logoPoints[2].colour}}};
  for (const Edge& e : edges)
    EXPECT_LE(ChannelDistance(withLogo.Pixel(e.x, e.y), HalfWay(bare.Pixel(e.x, e.y), e.logo)), 32)
        << e.x << "," << e.y;
}

TEST(QrCodeLogo, RoundLogoLetTheModulesShowInTheCornersOfItsSquare) {
  const Bitmap bare = Make(u"A", {}, 0);
  const Bitmap withLogo = Make(u"A", Logo(), 1);
  const double radius = 31.5 / 2;
  size_t darkCornerPixels = 0, changedCorners = 0, plainInside = 0;
  for (int y = 48; y < 78; ++y)
    for (int x = 48; x < 78; ++x) {
      const auto [nearest, farthest] = DistanceFromCentre(x, y);
      // The radius is 15.75. Pixels between the two limits, 15.25 and 16.25, belong to neither
      // group, because the rim can blend logo and module there.
      if (nearest > radius + 0.5) {
        darkCornerPixels += bare.Pixel(x, y) == Black;
        changedCorners += withLogo.Pixel(x, y) != bare.Pixel(x, y);
      } else if (farthest < radius - 0.5) {
        // Only dark pixels count here, since a light module can equal the logo's white cross by
        // chance.
        plainInside += withLogo.Pixel(x, y) == bare.Pixel(x, y) && bare.Pixel(x, y) == Black;
      }
    }
  EXPECT_GT(darkCornerPixels, 0u) << "the corners hold no dark module, so they prove nothing";
  EXPECT_EQ(changedCorners, 0u);
  EXPECT_EQ(plainInside, 0u) << "dark modules show through inside the circle";
}

// Any picture file the imaging reads will do: the same pixels as BMP give the same code.
TEST(QrCodeLogo, LogoAsBmpGivesTheSamePictureAsPng) {
  Bitmap pixels;
  ASSERT_TRUE(DecodeImage(Logo(), pixels));
  for (int32_t round : {0, 1}) EXPECT_EQ(Make(u"A", EncodeBmp24(pixels), round), Make(u"A", Logo(), round));
}

struct NotAPictureCase {
  const char* name;
  ByteBlock logo;
};

ByteBlock TruncatedLogo() {
  ByteBlock logo = Logo();
  // In a PNG the signature and header chunk take 33 bytes, so the cut falls after them: the data
  // starts like a real picture but lacks its pixels.
  logo.resize(40);
  return logo;
}

const NotAPictureCase notAPictureCases[] = {
    {"Text", ByteBlock{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'}},
    {"OneByte", ByteBlock{0}},
    {"TruncatedPng", TruncatedLogo()},
};

class NotAPicture : public testing::TestWithParam<NotAPictureCase> {};

TEST_P(NotAPicture, LeavesTheCodeAsWithoutALogo) {
  for (int32_t round : {0, 1}) {
    // The two generators are separate, so the bad logo cannot reach the expected picture.
    QrCodeGenerator plain, withBadLogo;
    const ByteBlock expected = plain.MakeBitmap(u"Tavrik", 0, 0, 0, 0.0, 0.0, 0.0, {}, round, 0, 50.0, 50.0);
    const ByteBlock made =
        withBadLogo.MakeBitmap(u"Tavrik", 0, 0, 0, 0.0, 0.0, 0.0, GetParam().logo, round, 0, 50.0, 50.0);
    EXPECT_EQ(ReadBmp24(made), ReadBmp24(expected)) << "round " << round;
  }
}

INSTANTIATE_TEST_SUITE_P(QrLogos, NotAPicture, testing::ValuesIn(notAPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct LogoImageCase {
  const char* name;
  double width, height;
  int expectedWidth, expectedHeight;
};

// The square sizes are 1.5 times the module count: 21 modules give 31.5 and 57 give 85.5. The
// fraction is dropped, not rounded, as 20.9 giving 20 shows.
const LogoImageCase logoImageCases[] = {
    {"Version1", 31.5, 31.5, 31, 31},
    {"Version10", 85.5, 85.5, 85, 85},
    {"NotSquare", 50.0, 20.9, 50, 20},
};

class LogoImage : public testing::TestWithParam<LogoImageCase> {};

TEST_P(LogoImage, IsTruncatedToWholePixelsAndTransparentOutsideTheEllipse) {
  const LogoImageCase& c = GetParam();
  Bitmap square, round;
  ASSERT_TRUE(DecodeImage(QrCodeGenerator::MakeLogoImage(Logo(), c.width, c.height, 0), square));
  ASSERT_TRUE(DecodeImage(QrCodeGenerator::MakeLogoImage(Logo(), c.width, c.height, 1), round));
  EXPECT_EQ(square.Width(), c.expectedWidth);
  EXPECT_EQ(square.Height(), c.expectedHeight);
  EXPECT_EQ(round.Width(), c.expectedWidth);
  EXPECT_EQ(round.Height(), c.expectedHeight);
  // Alpha is the top byte. Pixel (0, 0) lies in the square but outside the ellipse, so it tells
  // the two shapes apart.
  EXPECT_EQ(square.Pixel(0, 0) >> 24, 0xFFu);
  EXPECT_EQ(round.Pixel(0, 0) >> 24, 0u);
  EXPECT_EQ(round.Pixel(c.expectedWidth / 2, c.expectedHeight / 2) >> 24, 0xFFu);
}

INSTANTIATE_TEST_SUITE_P(QrSizes, LogoImage, testing::ValuesIn(logoImageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QrCodeLogo, LogoImageOfNoPictureIsFullyTransparent) {
  Bitmap picture;
  ASSERT_TRUE(DecodeImage(QrCodeGenerator::MakeLogoImage(ByteBlock{1, 2, 3}, 31.5, 31.5, 0), picture));
  // Unreadable bytes still give an image of the truncated size. The width is checked first because
  // an empty picture would pass the loop unnoticed.
  ASSERT_EQ(picture.Width(), 31);
  for (uint32_t pixel : picture.Pixels()) ASSERT_EQ(pixel >> 24, 0u);
}

}  // namespace
