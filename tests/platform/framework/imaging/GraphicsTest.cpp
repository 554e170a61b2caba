/*
 * Draws on small bitmaps and compares the resulting pixels, mostly exactly, to pin down colour
 * matrices, stretching, texture brushes, anti-aliasing and the handling of unusable rectangles. A
 * second group follows a logo through the whole path of decoding, stretching, cutting, centring
 * and encoding, and reads the encoded picture back with ParseBmp. The last group holds PlaceImage
 * followed by DrawPlaced to the same pixels as a direct DrawImage. Because a Graphics draws into
 * the bitmap it was built on, tests copy that bitmap first wherever they need the earlier state.
 */
#include "platform/framework/imaging/Graphics.h"
#include <gtest/gtest.h>
#include <array>
#include <limits>
#include "ImagingTestSupport.h"
#include "platform/framework/imaging/ImageCodec.h"

namespace {

// Pixels are 0xAARRGGBB with straight colour, so a channel is not scaled down by the alpha above
// it.
constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t Black = 0xFF000000u;

// Row 3 is multiplied by the pixel's alpha, so the three values are colour offsets that fade with
// transparency. The 1 keeps alpha itself, and three zeros give the identity matrix.
ColorMatrix AlphaRow(float red, float green, float blue) {
  ColorMatrix m = ColorMatrix::Identity();
  m.m[3] = {red, green, blue, 1, 0};
  return m;
}

// The row is the input channel and the column the output: m[0][2] carries red into blue and
// m[2][0] blue into red, while green, alpha and the constant stay in place.
ColorMatrix SwapRedBlue() {
  ColorMatrix m{};
  m.m[0][2] = m.m[2][0] = m.m[1][1] = m.m[3][3] = m.m[4][4] = 1;
  return m;
}

// Row 4 is multiplied by the constant 1, so these offsets are added whatever the pixel's alpha is,
// unlike those of AlphaRow.
ColorMatrix Offsets(float red, float alpha) {
  ColorMatrix m = ColorMatrix::Identity();
  m.m[4] = {red, 0, 0, alpha, 1};
  return m;
}

struct MatrixCase {
  const char* name;
  ColorMatrix matrix;
  uint32_t in, out;
};
// Channels count as fractions of 255. On opaque black, 0.5 and 0.25 give 127.5 and 63.75, rounded
// to 0x80 and 0x40; at alpha 0x80 a factor of 1 adds just 0x80. In the clamped case red 0xC0 plus
// 0.5 is about 1.25 and stops at 0xFF. The last case keeps 123456 under alpha 0, which
// premultiplied storage would lose.
const std::array<MatrixCase, 6> MatrixCases{{
    {"identity", ColorMatrix::Identity(), 0x80123456u, 0x80123456u},
    {"alpha row adds alpha times offset", AlphaRow(0.5f, 0, 0.25f), 0xFF000000u, 0xFF800040u},
    {"alpha row on half alpha", AlphaRow(1, 0, 0), 0x80000000u, 0x80800000u},
    {"channels mixed", SwapRedBlue(), 0xFF112233u, 0xFF332211u},
    {"offset row, clamped", Offsets(0.5f, -0.5f), 0xFFC00000u, 0x80FF0000u},
    {"alpha clamped at zero", Offsets(0, -2), 0xFF123456u, 0x00123456u},
}};

// The pixel is the row vector (r, g, b, a, 1), so output j is the sum of input i times m[i][j].
// Reading the matrix transposed would make the AlphaRow cases alter alpha instead of red and blue.
TEST(GraphicsTest, ColorMatrixActsOnStraightColoursAsRowVector) {
  for (const MatrixCase& c : MatrixCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ApplyColorMatrix(Bitmap(1, 1, c.in), c.matrix).Pixel(0, 0), c.out);
  }
}

TEST(GraphicsTest, DrawingAPictureOntoItselfThroughZeroOffsetsChangesNothing) {
  Bitmap picture = Gradient(30, 20);
  // The picture is both source and target below, so only a separate copy can show whether it
  // changed.
  const Bitmap before = picture;
  Graphics g(picture);
  g.SetSmoothingMode(SmoothingMode::AntiAlias);
  g.SetInterpolationMode(InterpolationMode::HighQualityBicubic);
  const ColorMatrix offsets = AlphaRow(0, 0, 0);
  // Source and target rectangles coincide and the picture is opaque, so each pixel should replace
  // itself. Pixels already written must not feed into the filtering of those still to come.
  g.DrawImage(picture, RectF{0, 0, 30, 20}, RectF{0, 0, 30, 20}, &offsets);
  EXPECT_EQ(picture, before);

  const ColorMatrix reddish = AlphaRow(1, 0, 0);
  g.DrawImage(picture, RectF{0, 0, 30, 20}, RectF{0, 0, 30, 20}, &reddish);
  // Alpha is 1 here, so the matrix adds a full 255 to red, which clamps at 0xFF whatever it was.
  // Setting the red bits of the old pixel gives the same value.
  EXPECT_EQ(picture.Pixel(3, 4), before.Pixel(3, 4) | 0x00FF0000u);
}

TEST(GraphicsTest, DrawImageStretchesTheSourceRectangle) {
  Bitmap source(4, 4, 0xFFFF0000u);
  // Only the top right quarter is green, so red in the result betrays a sample taken from outside
  // the source rectangle.
  for (int y = 0; y < 2; ++y)
    for (int x = 2; x < 4; ++x) source.SetPixel(x, y, 0xFF00FF00u);
  Bitmap target(12, 12, White);
  Graphics g(target);
  g.SetInterpolationMode(InterpolationMode::NearestNeighbor);
  g.DrawImage(source, RectF{2, 2, 8, 8}, RectF{2, 0, 2, 2});
  // The 2 x 2 source grows fourfold and fills pixels 2 to 9 on both axes. The next two checks see
  // that nothing spills above it or to its right.
  EXPECT_EQ(CountNot(target, 0xFF00FF00u, 2, 2, 10, 10), 0);
  EXPECT_EQ(CountNot(target, White, 0, 0, 12, 2), 0);
  EXPECT_EQ(CountNot(target, White, 10, 0, 12, 12), 0);

  Bitmap copy(6, 6, 0x00000000u);
  Graphics(copy).DrawImage(Gradient(4, 4), 1, 1);
  // With the picture at (1, 1), target pixel (2, 3) shows source pixel (1, 2).
  EXPECT_EQ(copy.Pixel(2, 3), Gradient(4, 4).Pixel(1, 2)) << "unscaled on whole pixels: exact";
  EXPECT_EQ(copy.Pixel(0, 0), 0u);

  const Bitmap before = copy;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In turn: a NaN edge, an infinite width, a start beyond the 4 x 4 source, and a negative width.
  // NaN compares false with everything, so a plain test such as x < 0 does not catch it.
  for (const RectF& from : {RectF{nan, 0, 2, 2}, RectF{0, 0, std::numeric_limits<float>::infinity(), 2}, RectF{5, 5, 2, 2}, RectF{0, 0, -1, 2}})
    Graphics(copy).DrawImage(source, RectF{0, 0, 6, 6}, from);
  EXPECT_EQ(copy, before) << "a source rectangle off the picture or not a number draws nothing";
}

TEST(GraphicsTest, TextureBrushClampShowsThePictureOnceFromItsOrigin) {
  const Bitmap texture(4, 3, 0xFFFF0000u);
  struct Case { WrapMode wrap; int inked; };
  for (const Case c : {Case{WrapMode::Clamp, 12}, Case{WrapMode::Tile, 100}}) {
    // CountNot looks at RGB only, so on this transparent white target it counts just the pixels
    // the red texture reached: 4 x 3 = 12 when clamped, all 100 when tiled.
    Bitmap target(10, 10, 0x00FFFFFFu);
    Brush brush = Brush::Texture(texture, c.wrap);
    // Moves the texture's origin to (2, 5), so the clamped picture covers x 2 to 5 and y 5 to 7.
    // Pixels (2, 5) and (5, 7) checked below are its opposite corners.
    brush.TranslateTransform(2, 5);
    Graphics(target).FillRectangle(brush, RectF{0, 0, 10, 10});
    EXPECT_EQ(CountNot(target, 0xFFFFFFFFu, 0, 0, 10, 10), c.inked);
    EXPECT_EQ(target.Pixel(2, 5), 0xFFFF0000u);
    EXPECT_EQ(target.Pixel(5, 7), 0xFFFF0000u);
    if (c.wrap == WrapMode::Clamp) {
      EXPECT_EQ(target.Pixel(6, 5), 0x00FFFFFFu) << "outside the texture: untouched";
      EXPECT_EQ(target.Pixel(1, 6), 0x00FFFFFFu);
    }
  }
}

TEST(GraphicsTest, EllipseEdgeIsSmoothOnlyWithAntiAliasing) {
  for (const SmoothingMode mode : {SmoothingMode::AntiAlias, SmoothingMode::None}) {
    Bitmap target(24, 24, White);
    Graphics g(target);
    g.SetSmoothingMode(mode);
    // A circle of radius 10 around (12, 12). The centre of pixel (3, 3) is about 12 away from
    // there, and row 1 lies just above the top edge at y = 2.
    g.FillEllipse(Brush::Solid(Black), RectF{2, 2, 20, 20});
    EXPECT_EQ(target.Pixel(12, 12), Black);
    EXPECT_EQ(target.Pixel(3, 3), White) << "corner of the box, outside the circle";
    EXPECT_EQ(target.Pixel(12, 1), White);
    int grey = 0;
    // A pixel that is neither pure colour was partly covered. The outline is about 63 pixels long,
    // so the bound of 20 leaves ample room for differences in rasterising.
    for (uint32_t pixel : target.Pixels()) grey += pixel != White && pixel != Black;
    if (mode == SmoothingMode::AntiAlias)
      EXPECT_GT(grey, 20);
    else
      EXPECT_EQ(grey, 0);
  }
}

TEST(GraphicsTest, FillsAtRealCoordinatesAndIgnoreEmptyShapes) {
  Bitmap target(10, 10, White);
  Graphics g(target);
  g.SetSmoothingMode(SmoothingMode::AntiAlias);
  g.FillRectangle(Brush::Solid(Black), RectF{2, 2, 3, 3});
  EXPECT_EQ(CountNot(target, Black, 2, 2, 5, 5), 0);
  // Counted over the whole target: 3 x 3 = 9 black pixels and no others, so no edge bleeds into a
  // neighbour.
  EXPECT_EQ(CountNot(target, White, 0, 0, 10, 10), 9) << "whole-pixel edges stay crisp";
  // Spans x from 6.5 to 8.5, so pixel 6 is half covered. Black over white then gives 127.5, and
  // the tolerance of 1 allows rounding either way.
  g.FillRectangle(Brush::Solid(Black), RectF{6.5f, 0, 2, 1});
  EXPECT_NEAR(static_cast<int>(target.Pixel(6, 0) & 0xFF), 0x80, 1) << "half covered";
  // Taken after the fills above, so the comparison isolates the three shapes that must draw
  // nothing: zero, negative and infinite width.
  const Bitmap before = target;
  g.FillEllipse(Brush::Solid(Black), RectF{1, 1, 0, 5});
  g.FillRectangle(Brush::Solid(Black), RectF{1, 1, -4, 5});
  g.FillRectangle(Brush::Solid(Black), RectF{1, 1, std::numeric_limits<float>::infinity(), 5});
  EXPECT_EQ(target, before);
}

// How a QR picture takes a logo: the logo stretched into a square a quarter of the code's width,
// cut round or left square through a clamped texture brush, then drawn unscaled in the middle.
Bitmap LogoSquare(const Bitmap& logo, float side, bool round) {
  // The fraction is cut off for the bitmaps but kept for the rectangles: a side of 31.5 gives 31 x
  // 31 pixels, and the last half pixel of the shape is clipped.
  const int pixels = static_cast<int>(side);
  Bitmap stretched(pixels, pixels, 0);
  Graphics gs(stretched);
  gs.SetSmoothingMode(SmoothingMode::AntiAlias);
  gs.SetInterpolationMode(InterpolationMode::HighQualityBicubic);
  // The whole logo is mapped onto the square whatever its proportions, so a 50 x 20 picture is
  // squeezed in width.
  gs.DrawImage(logo, RectF{0, 0, side, side},
               RectF{0, 0, static_cast<float>(logo.Width()), static_cast<float>(logo.Height())});
  Bitmap cut(pixels, pixels, 0);
  Graphics gc(cut);
  gc.SetSmoothingMode(SmoothingMode::AntiAlias);
  // The cut bitmap starts transparent and the brush paints only inside the filled shape, so the
  // round variant keeps clear corners for the code to show through.
  const Brush brush = Brush::Texture(stretched, WrapMode::Clamp);
  if (round)
    gc.FillEllipse(brush, RectF{0, 0, side, side});
  else
    gc.FillRectangle(brush, RectF{0, 0, side, side});
  return cut;
}

ByteBlock ComposeQr(const Bitmap& code, const ByteBlock& logoFile, bool round) {
  Bitmap picture = code;
  const float w = static_cast<float>(picture.Width()), h = static_cast<float>(picture.Height());
  Graphics g(picture);
  g.SetSmoothingMode(SmoothingMode::AntiAlias);
  g.SetInterpolationMode(InterpolationMode::HighQualityBicubic);
  const ColorMatrix offsets = AlphaRow(0, 0, 0);
  // With zero offsets this redraw must leave the code as it was; otherwise the comparison of
  // pixels outside the logo would fail.
  g.DrawImage(picture, RectF{0, 0, w, h}, RectF{0, 0, w, h}, &offsets);
  Bitmap logo;
  // A file that does not decode skips the logo, and the code is still encoded.
  if (DecodeImage(logoFile, logo)) {
    const Bitmap square = LogoSquare(logo, w * 0.25f, round);
    // For a 126 pixel code and a 31 pixel logo the offset is 47.5. That falls between pixels, so
    // the logo is resampled and its border spreads over half covered pixels.
    g.DrawImage(square, (w - square.Width()) * 0.5f, (h - square.Height()) * 0.5f);
  }
  return EncodeBmp24(picture);
}

// Modules are six pixels wide. The formula works on whole module numbers, so the pattern is the
// same on every run: module (0, 0) gives 0 and is black, module (1, 0) gives 7 % 5 = 2 and is
// white.
Bitmap Modules(int width) {
  Bitmap code(6 * width, 6 * width, White);
  for (int y = 0; y < code.Height(); ++y)
    for (int x = 0; x < code.Width(); ++x)
      if ((x / 6 * 7 + y / 6 * 3) % 5 < 2) code.SetPixel(x, y, Black);
  return code;
}

TEST(GraphicsTest, LogoGoesIntoTheMiddleSquareOrRound) {
  const Bitmap code = Modules(21);  // 126 x 126: the logo square is 31 pixels from 47.5
  const ByteBlock logo = EncodePng(Gradient(50, 20));
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "round" : "square");
    const ParsedBmp bmp = ParseBmp(ComposeQr(code, logo, round));
    ASSERT_TRUE(bmp.valid);
    ASSERT_EQ(bmp.width, 126);
    int changedInside = 0, changedOutside = 0;
    for (int y = 0; y < 126; ++y)
      for (int x = 0; x < 126; ++x) {
        const bool changed = bmp.pixels.Pixel(x, y) != code.Pixel(x, y);
        // The logo reaches from 47.5 to 78.5, so pixels 48 to 77 are fully covered. The band
        // around them may change or not and is counted on neither side.
        const bool inside = x >= 48 && x < 78 && y >= 48 && y < 78;
        const bool edge = !inside && x >= 47 && x < 80 && y >= 47 && y < 80;
        if (inside) changedInside += changed;
        if (!inside && !edge) changedOutside += changed;
      }
    EXPECT_EQ(changedOutside, 0);
    // A logo pixel may happen to equal the code beneath it, hence the slack of 30. A circle fills
    // about 0.785 of its box, so the round case asks for more than 675 - 30 = 645 changed pixels.
    EXPECT_GT(changedInside, round ? 30 * 30 * 3 / 4 - 30 : 30 * 30 - 30);
    // The corners of the covered area tell the shapes apart: the square paints over them, the
    // circle leaves the code visible.
    for (const auto& [x, y] : {std::pair{48, 48}, {77, 48}, {48, 77}, {77, 77}}) {
      const bool same = bmp.pixels.Pixel(x, y) == code.Pixel(x, y);
      EXPECT_EQ(same, round) << "corner " << x << "," << y;
    }
  }
  EXPECT_EQ(ParseBmp(ComposeQr(code, {'n', 'o'}, true)).pixels, code) << "not a picture: no logo";
}

// Half-transparent white pairs between half-transparent black ones: resampling them between
// pixels overshoots, which leaves premultiplied colours above their alpha.
Bitmap Ringing() {
  // Alpha is the same everywhere, so only the colour has edges to overshoot at. The white rows 2
  // and 7 add edges in the vertical direction too.
  Bitmap picture(12, 12, 0x80000000u);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x)
      if (x % 4 == 1 || x % 4 == 2 || y % 5 == 2) picture.SetPixel(x, y, 0x80FFFFFFu);
  return picture;
}

// Placing a picture once and blending it onto many targets gives what drawing it there does, for
// any picture, position (also partly off the target), mode and target.
TEST(GraphicsTest, APlacedImageBlendsExactlyAsDrawingThePictureThere) {
  struct Place {
    float x, y;
  };
  const Bitmap pictures[] = {Gradient(9, 7), Gradient(9, 7, 0x80), Ringing()};
  // Half, whole and quarter pixel offsets, then one place that runs off the left edge and one off
  // the right edge of the 18 x 18 targets.
  const Place places[] = {{3.5f, 2.5f}, {4, 1}, {2.25f, 3.75f}, {-3.5f, 8.5f}, {14.5f, 2}};
  const Bitmap targets[] = {Modules(3), Gradient(18, 18, 0xC0)};
  for (const InterpolationMode interpolation :
       {InterpolationMode::HighQualityBicubic, InterpolationMode::Bilinear, InterpolationMode::NearestNeighbor})
    for (const SmoothingMode smoothing : {SmoothingMode::AntiAlias, SmoothingMode::None})
      for (const Bitmap& picture : pictures)
        for (const Place& at : places) {
          Bitmap drawn = targets[0];
          Graphics direct(drawn);
          direct.SetInterpolationMode(interpolation);
          direct.SetSmoothingMode(smoothing);
          Bitmap first = targets[0];
          Graphics g(first);
          g.SetInterpolationMode(interpolation);
          g.SetSmoothingMode(smoothing);
          // Made once, then used on both targets, so it must not depend on the pixels of the
          // bitmap it was placed against.
          const PlacedImage placed = g.PlaceImage(picture, at.x, at.y);
          ASSERT_EQ(first, targets[0]) << "placing draws nothing yet";
          for (const Bitmap& target : targets) {
            SCOPED_TRACE(testing::Message() << "at " << at.x << "," << at.y << ", mode "
                                            << static_cast<int>(interpolation) << "/" << static_cast<int>(smoothing));
            // Resets the pixels under `direct`, which keeps its modes and goes on drawing into the
            // same bitmap.
            drawn = target;
            direct.DrawImage(picture, at.x, at.y);
            Bitmap blended = target;
            // This Graphics has no modes set, so the effect of interpolation and smoothing must
            // already be contained in the placed image.
            Graphics(blended).DrawPlaced(placed);
            EXPECT_TRUE(blended == drawn);
          }
        }
}

// Every alpha over every channel value: a picture whose row y has alpha y, placed at whole pixels
// without resampling, over an opaque target whose column x has x in every channel (and over the
// same target half transparent). The blend rounds as the drawing does in every one of them.
TEST(GraphicsTest, EveryAlphaOverEveryChannelValueBlendsAsDrawingThePictureThere) {
  Bitmap picture(256, 256), opaque(256, 256), halfTransparent(256, 256);
  for (uint32_t y = 0; y < 256; ++y)
    for (uint32_t x = 0; x < 256; ++x) {
      // Red runs through all 256 values because 7 is odd, green falls as x rises, and blue equals
      // the target's own value, so each row blends different pairings at one alpha. The unsigned y
      // keeps the shift by 24 defined from 128 up.
      picture.SetPixel(x, y, y << 24 | ((x * 7) & 0xFF) << 16 | (255 - x) << 8 | x);
      opaque.SetPixel(x, y, 0xFF000000u | x << 16 | x << 8 | x);
      halfTransparent.SetPixel(x, y, 0x80000000u | x << 16 | y << 8 | x);
    }
  for (const Bitmap& target : {opaque, halfTransparent}) {
    Bitmap drawn = target, blended = target;
    Graphics direct(drawn), placing(blended);
    direct.SetInterpolationMode(InterpolationMode::NearestNeighbor);
    placing.SetInterpolationMode(InterpolationMode::NearestNeighbor);
    direct.DrawImage(picture, 0, 0);
    placing.DrawPlaced(placing.PlaceImage(picture, 0, 0));
    EXPECT_TRUE(blended == drawn);
  }
}

}  // namespace
