/*
 * Draws lines, rectangles, text and pictures on a canvas, takes the result with ToBitmap and
 * checks it pixel by pixel. Shapes with fixed rules are checked twice: their own area must be
 * fully inked, and the count over the whole canvas must show no ink elsewhere. Text is held to
 * bounds or compared with another drawing, because glyph shapes depend on the font. CountNot gives
 * the number of pixels in a box that differ from a colour; the box's right and bottom edges are
 * excluded.
 */
#include "platform/framework/imaging/Canvas.h"
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include "ImagingTestSupport.h"
#include "platform/framework/imaging/ImageCodec.h"

namespace {

// Pixels carry alpha in the top byte, then red, green and blue, so opaque colours start with FF.
constexpr uint32_t White = 0xFFFFFFFFu;
constexpr uint32_t Black = 0xFF000000u;

FontSpec TestFont(double points = 11.0) {
  FontSpec font;
  font.faceName = u"DejaVu Sans";
  font.pointSize = points;
  return font;
}

// The box that holds every pixel differing from white, or an empty box.
struct Box {
  // The edges start the wrong way round, so the first inked pixel sets all four through min and
  // max. Without ink, right stays -1, which is what Empty looks at.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool Empty() const { return right < 0; }
};
Box InkBox(const Bitmap& picture) {
  Box box;
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if ((picture.Pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) {
        // Alpha was masked out of the comparison above. Right and bottom lie one past the last
        // inked pixel, so right - left is the width.
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + 1);
        box.bottom = std::max(box.bottom, y + 1);
      }
  return box;
}

struct LineCase {
  int penWidth;
  bool vertical;
  int at;             // x of a vertical line, y of a horizontal one
  // The cover starts at at - penWidth / 2, rounded down: at 10, width 3 covers 9 to 11 and width 4
  // covers 8 to 11. Width 0 draws like width 1.
  int first, last;    // the pixel columns (or rows) the pen covers
};
// A pen of even width lies one pixel more before the line than after it, as a GDI pen does.
constexpr std::array<LineCase, 8> LineCases{{
    {1, true, 10, 10, 10}, {2, true, 10, 9, 10}, {3, true, 10, 9, 11}, {4, true, 10, 8, 11},
    {1, false, 7, 7, 7},   {2, false, 7, 6, 7},  {3, false, 7, 6, 8},  {0, true, 4, 4, 4},
}};

TEST(CanvasTest, LinesCoverExactPixelsBothEndsIncluded) {
  for (const LineCase& c : LineCases) {
    SCOPED_TRACE(testing::Message() << "width " << c.penWidth << (c.vertical ? " vertical" : " horizontal"));
    Canvas canvas(30, 30);
    canvas.SetPen(Canvas::PenStyle::Solid, c.penWidth, Rgb(0, 0, 0));
    // From 20 down to 5: the order of the ends does not matter.
    if (c.vertical)
      canvas.DrawLine(c.at, 20, c.at, 5);
    else
      canvas.DrawLine(20, c.at, 5, c.at);
    Bitmap picture = canvas.ToBitmap();
    const int across = c.last - c.first + 1;
    // Rows 5 to 20 with both ends are 16 pixels, so a pen of width 3 inks 48.
    const int inked = 16 * across;
    if (c.vertical) {
      // The first count shows that no pixel in the cover stayed white, the second that none is a
      // grey of a smoothed edge.
      EXPECT_EQ(CountNot(picture, White, c.first, 5, c.last + 1, 21), inked);
      EXPECT_EQ(CountNot(picture, Black, c.first, 5, c.last + 1, 21), 0);
    } else {
      EXPECT_EQ(CountNot(picture, White, 5, c.first, 21, c.last + 1), inked);
      EXPECT_EQ(CountNot(picture, Black, 5, c.first, 21, c.last + 1), 0);
    }
    EXPECT_EQ(CountNot(picture, White, 0, 0, 30, 30), inked) << "ink outside the pen's cover";
  }
}

TEST(CanvasTest, PenStylesAndColours) {
  Canvas canvas(40, 10);
  canvas.SetPen(Canvas::PenStyle::Null, 2, Rgb(0, 0, 0));
  canvas.DrawLine(5, 0, 5, 9);
  EXPECT_EQ(CountNot(canvas.ToBitmap(), White, 0, 0, 40, 10), 0) << "a null pen draws nothing";

  canvas.SetPen(Canvas::PenStyle::Dash, 1, Rgb(0, 0, 0));
  canvas.DrawLine(0, 4, 39, 4);
  // The row has 40 pixels. The bounds accept any dash pattern that has both ink and gaps.
  const int dashed = CountNot(canvas.ToBitmap(), White, 0, 4, 40, 5);
  EXPECT_GT(dashed, 10);
  EXPECT_LT(dashed, 40) << "a dashed line has gaps";

  canvas.SetPenStyle(Canvas::PenStyle::Solid);
  canvas.SetPenColor(Rgb(0x12, 0x34, 0x56));
  // Runs over rows 0 to 2, clear of the dashed line on row 4, so the pixel read below shows the
  // new colour alone.
  canvas.DrawLine(20, 0, 20, 2);
  EXPECT_EQ(canvas.ToBitmap().Pixel(20, 1), 0xFF123456u);
}

struct RectCase {
  std::array<int, 4> given;     // left, top, right, bottom
  std::array<int, 4> expected;  // the pixels filled, right and bottom excluded
};
// Equal coordinates are widened to one pixel: left and right of 5 fill column 5. Swapped corners
// are put in order first, and the part at negative coordinates is cut off.
constexpr std::array<RectCase, 6> RectCases{{
    {{3, 4, 7, 9}, {3, 4, 7, 9}},
    {{5, 2, 5, 8}, {5, 2, 6, 8}},    // no width: one pixel wide
    {{2, 6, 9, 6}, {2, 6, 9, 7}},    // no height: one pixel high
    {{4, 4, 4, 4}, {4, 4, 5, 5}},
    {{7, 9, 3, 4}, {3, 4, 7, 9}},    // corners given the other way round
    {{-3, -2, 2, 3}, {0, 0, 2, 3}},  // partly outside the canvas
}};

TEST(CanvasTest, FillRectExcludesRightAndBottomEdges) {
  for (const RectCase& c : RectCases) {
    SCOPED_TRACE(testing::Message() << c.given[0] << "," << c.given[1] << "," << c.given[2] << "," << c.given[3]);
    Canvas canvas(12, 12);
    canvas.SetFillColor(Rgb(0, 0, 0));
    canvas.FillRect(c.given[0], c.given[1], c.given[2], c.given[3]);
    const Bitmap picture = canvas.ToBitmap();
    const auto [l, t, r, b] = c.expected;
    EXPECT_EQ(CountNot(picture, Black, l, t, r, b), 0);
    // The area of the expected box, such as 4 * 5 = 20 for the swapped corners, must be all the
    // ink there is.
    EXPECT_EQ(CountNot(picture, White, 0, 0, 12, 12), (r - l) * (b - t));
  }
}

// One line of colours set on every line of the rows given, clipped to the canvas, over what was
// there; nothing outside the span changes.
TEST(CanvasTest, RowPatternRepeatsOnEveryLine) {
  Canvas canvas(12, 12);
  // Blue occurs nowhere in the pattern, so pixels left alone can be told from the pattern's white.
  canvas.SetBackColor(Rgb(0, 0, 0xFF));
  canvas.Clear();
  const std::array<COLORREF, 4> row = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0xFF, 0, 0)};
  // The four colours fall on columns -1 to 2: the first is cut off, then come white at 0, black at
  // 1 and red at 2. The rows asked for run past the last one, 11, and are cut as well.
  canvas.FillRowPattern(-1, 2, 14, row);  // the first colour lies left of the canvas
  const Bitmap picture = canvas.ToBitmap();
  EXPECT_EQ(CountNot(picture, White, 0, 2, 1, 12), 0);
  EXPECT_EQ(CountNot(picture, Black, 1, 2, 2, 12), 0);
  EXPECT_EQ(CountNot(picture, 0xFFFF0000u, 2, 2, 3, 12), 0);
  EXPECT_EQ(CountNot(picture, 0xFF0000FFu, 0, 0, 12, 2), 0) << "above the rows";
  EXPECT_EQ(CountNot(picture, 0xFF0000FFu, 3, 2, 12, 12), 0) << "right of the span";
}

// Bars of two-pixel modules as a barcode drawer paints them, saved as a BMP file and read back.
TEST(CanvasTest, DrawingReadBackAsBmpBytes) {
  Canvas canvas(37, 20);  // 37 pixels: 111 bytes a row, padded to 112
  canvas.SetPen(Canvas::PenStyle::Solid, 2, Rgb(0, 0, 0));
  constexpr std::string_view Modules = "1011001";
  for (size_t i = 0; i < Modules.size(); ++i) {
    // Zero modules are drawn too, in white, so a pen reaching beyond its two columns would cut
    // into the bar before it.
    canvas.SetPenColor(Modules[i] == '1' ? Rgb(0, 0, 0) : Rgb(255, 255, 255));
    canvas.DrawLine(10 + 2 * static_cast<int>(i), 2, 10 + 2 * static_cast<int>(i), 12);
  }
  canvas.SetFillColor(Rgb(0xFF, 0, 0));
  // Without width this fills column 30 alone, in rows 15 to 17.
  canvas.FillRect(30, 15, 30, 18);
  const ParsedBmp bmp = ParseBmp(EncodeBmp24(canvas.ToBitmap()));
  ASSERT_TRUE(bmp.valid);
  // The two headers take 14 + 40 = 54 bytes, and 20 rows of 112 bytes add 2240, which makes 2294.
  EXPECT_EQ(bmp.fileSize, 54u + 112u * 20u);
  EXPECT_EQ(bmp.reserved, 0u);
  EXPECT_EQ(bmp.pixelOffset, 54u);
  EXPECT_EQ(bmp.headerSize, 40u);
  EXPECT_EQ(bmp.width, 37);
  EXPECT_EQ(bmp.height, 20);
  EXPECT_EQ(bmp.planes, 1);
  EXPECT_EQ(bmp.bitCount, 24);
  EXPECT_EQ(bmp.compression, 0u);
  EXPECT_EQ(bmp.imageSize, 112u * 20u);
  EXPECT_EQ(bmp.xPelsPerMeter, 0);
  EXPECT_EQ(bmp.yPelsPerMeter, 0);
  EXPECT_EQ(bmp.coloursUsed, 0u);
  EXPECT_EQ(bmp.coloursImportant, 0u);
  // Module i covers columns 9 + 2i and 10 + 2i, rows 2 … 12.
  for (size_t i = 0; i < Modules.size(); ++i) {
    const uint32_t expected = Modules[i] == '1' ? Black : White;
    const int column = 9 + 2 * static_cast<int>(i);
    EXPECT_EQ(CountNot(bmp.pixels, expected, column, 2, column + 2, 13), 0) << "module " << i;
  }
  EXPECT_EQ(CountNot(bmp.pixels, White, 0, 0, 37, 2), 0);
  EXPECT_EQ(CountNot(bmp.pixels, White, 0, 13, 30, 20), 0);
  EXPECT_EQ(CountNot(bmp.pixels, 0xFFFF0000u, 30, 15, 31, 18), 0) << "zero-width rectangle, one pixel";
  EXPECT_EQ(CountNot(bmp.pixels, White, 31, 13, 37, 20), 0);
  // The board's own BMP file is the same file, also with text and a translucent picture on it.
  canvas.SetFont(TestFont());
  canvas.DrawText(1, 1, u"H5");
  // Alpha 80 is about half, so the canvas has to blend the picture with what lies below it.
  Bitmap glass(4, 4, 0x80FF8000u);
  canvas.DrawBitmap(glass, 2, 14, 4, 4);
  EXPECT_EQ(canvas.ToBmp24(), EncodeBmp24(canvas.ToBitmap()));
}

TEST(CanvasTest, ResizeKeepsTheOverlapAndFillsNewAreaWithBackground) {
  Canvas canvas(10, 10);
  // Not the white of a new canvas, so the checks show that added area takes the colour that was
  // set.
  canvas.SetBackColor(Rgb(0, 0, 0xFF));
  canvas.Clear();
  canvas.SetFillColor(Rgb(0, 0xFF, 0));
  canvas.FillRect(6, 6, 10, 10);
  canvas.Resize(20, 15);
  ASSERT_EQ(canvas.Width(), 20);
  ASSERT_EQ(canvas.Height(), 15);
  Bitmap grown = canvas.ToBitmap();
  // The green square stays where it was: pixels keep their coordinates and the canvas grows to the
  // right and downwards.
  EXPECT_EQ(CountNot(grown, 0xFF00FF00u, 6, 6, 10, 10), 0);
  EXPECT_EQ(CountNot(grown, 0xFF0000FFu, 0, 0, 6, 15), 0);
  EXPECT_EQ(CountNot(grown, 0xFF0000FFu, 10, 0, 20, 15), 0);
  canvas.Resize(8, 7);
  Bitmap shrunk = canvas.ToBitmap();
  ASSERT_EQ(shrunk.Width(), 8);
  // Of the green square, columns 6 and 7 of row 6 are left inside 8 by 7 pixels.
  EXPECT_EQ(CountNot(shrunk, 0xFF00FF00u, 6, 6, 8, 7), 0);
  EXPECT_EQ(CountNot(shrunk, 0xFF0000FFu, 0, 0, 6, 7), 0);
  // A negative width counts as 0, and a canvas without width gives an empty bitmap.
  canvas.Resize(-5, 3);
  EXPECT_EQ(canvas.Width(), 0);
  EXPECT_TRUE(canvas.ToBitmap().IsEmpty());
}

struct TextCase {
  const char16_t* text;
  const char16_t* face;
  double points;
  bool bold;
};
constexpr std::array<TextCase, 4> TextCases{{
    {u"6920927", u"DejaVu Sans", 11, false},
    {u"ABC abc", u"DejaVu Sans", 9, true},
    {u"内容不足12位！", u"宋体", 11, false},
    {u"超出code128A 编码范围", u"微软雅黑", 10, false},
}};

TEST(CanvasTest, TextInksOnlyItsOwnBox) {
  for (const TextCase& c : TextCases) {
    SCOPED_TRACE(testing::Message() << "font " << c.points << (c.bold ? " bold" : ""));
    Canvas canvas(300, 60);
    FontSpec font = TestFont(c.points);
    font.faceName = c.face;
    font.bold = c.bold;
    canvas.SetFont(font);
    canvas.DrawText(20, 15, c.text);
    const Box ink = InkBox(canvas.ToBitmap());
    ASSERT_FALSE(ink.Empty());
    // Measured with the font just set, so the bounds below follow the face, size and weight of the
    // case.
    const int width = canvas.TextWidth(c.text);
    // Points become pixels at 96 to the inch: 11 points give 14.67, cut to 14, so the ink must end
    // by row 15 + 28 = 43 and be at least 7 high.
    const int pixelSize = static_cast<int>(c.points * 96 / 72);
    // The range leaves room for a smoothed edge before the start and for the blank that a glyph
    // carries on its left.
    EXPECT_GE(ink.left, 19);
    EXPECT_LE(ink.left, 22);
    EXPECT_LE(ink.right, 20 + width + 1);
    EXPECT_GE(ink.right - ink.left, width / 2);
    EXPECT_GE(ink.top, 15);
    EXPECT_LE(ink.bottom, 15 + 2 * pixelSize);
    EXPECT_GE(ink.bottom - ink.top, pixelSize / 2);
  }
}

TEST(CanvasTest, FontSizeNoFontHasFallsBackToTheDefault) {
  Canvas reference(200, 60);
  // Same face at the default size; equal text widths then show which size the canvas fell back to.
  reference.SetFont(TestFont(DefaultGuiFont().pointSize));
  // Negative, zero, not a number and far too large: each must still draw visible text.
  for (const double points : {-3.0, 0.0, std::nan(""), 1e12}) {
    SCOPED_TRACE(points);
    Canvas canvas(200, 60);
    canvas.SetFont(TestFont(points));
    canvas.DrawText(5, 5, u"8888");
    EXPECT_FALSE(InkBox(canvas.ToBitmap()).Empty());
    EXPECT_EQ(canvas.TextWidth(u"8888"), reference.TextWidth(u"8888"));
  }
}

TEST(CanvasTest, TextCursorStartsTopLeftMovesDownAndClearResetsIt) {
  Canvas canvas(200, 100);
  canvas.SetFont(TestFont());
  canvas.DrawTextAtCursor(u"first");
  const Box firstLine = InkBox(canvas.ToBitmap());
  ASSERT_FALSE(firstLine.Empty());
  EXPECT_LE(firstLine.left, 2);
  EXPECT_LE(firstLine.top, 5);
  canvas.DrawTextAtCursor(u"second");
  // Neither word has letters below the base line, so a gain of more than 8 pixels means a new line
  // and not a deeper glyph.
  EXPECT_GT(InkBox(canvas.ToBitmap()).bottom, firstLine.bottom + 8) << "the second line lies lower";

  canvas.Clear();
  EXPECT_TRUE(InkBox(canvas.ToBitmap()).Empty());
  canvas.DrawTextAtCursor(u"first");
  // Drawing the same word again makes the top edges comparable; without the reset it would land on
  // the third line.
  EXPECT_EQ(InkBox(canvas.ToBitmap()).top, firstLine.top) << "clear puts the cursor back at the top";
}

TEST(CanvasTest, TextIsWrittenOverThePictureNotOverABox) {
  Canvas canvas(200, 40);
  canvas.SetFillColor(Rgb(0, 0xFF, 0));
  canvas.FillRect(0, 0, 200, 40);
  canvas.SetFont(TestFont());
  canvas.DrawTextAtCursor(u"内容不足12位！");
  const Bitmap picture = canvas.ToBitmap();
  const int width = canvas.TextWidth(u"内容不足12位！");
  const int inked = CountNot(picture, 0xFF00FF00u, 0, 0, width, 20);
  // The lower bound shows that there is text at all. A filled box behind it would change nearly
  // all of the width * 20 pixels and break the upper bound.
  EXPECT_GT(inked, 30);
  EXPECT_LT(inked, width * 20 / 2) << "the green between the glyphs still shows";
}

TEST(CanvasTest, EscapementTurnsTextCounterClockwise) {
  Canvas canvas(100, 100);
  FontSpec font = TestFont(12);
  // Escapement counts tenths of a degree, so 900 is a quarter turn.
  font.escapement = 900;
  canvas.SetFont(font);
  canvas.DrawText(40, 90, u"HHHH");
  const Box ink = InkBox(canvas.ToBitmap());
  ASSERT_FALSE(ink.Empty());
  EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left) << "a quarter turn makes the line upright";
  // The given point stays the start of the text: the line climbs from row 90, and the glyphs lie
  // to the right of column 40.
  EXPECT_LE(ink.bottom, 91);
  EXPECT_GE(ink.left, 40);
}

// A canvas keeps what it needs to draw a text again; the text drawn again, turned or in another
// font between, looks as on a fresh canvas.
TEST(CanvasTest, TextDrawnAgainAsOnAFreshCanvas) {
  struct Line {
    double points;
    int32_t escapement;
    std::u16string_view text;
  };
  // The plain 12-point line comes back after a turned one and again after another size and angle,
  // so anything kept from the lines between would show up as a difference.
  constexpr std::array<Line, 6> Lines{{
      {12, 0, u"H5"}, {12, 900, u"H5"}, {12, 0, u"H5"}, {14, 0, u"H5"}, {12, 450, u"H5"}, {12, 0, u"H5"}}};
  Canvas reused(100, 100);
  for (const Line& line : Lines) {
    FontSpec font = TestFont(line.points);
    font.escapement = line.escapement;
    Canvas fresh(100, 100);
    for (Canvas* canvas : {&reused, &fresh}) {
      // Removes the line before, so each comparison holds a single text.
      canvas->Clear();
      canvas->SetFont(font);
      canvas->DrawText(40, 50, line.text);
    }
    EXPECT_EQ(reused.ToBitmap(), fresh.ToBitmap()) << line.points << " " << line.escapement;
  }
}

TEST(CanvasTest, DrawBitmapStretchesIntoTheRectangle) {
  Bitmap picture(2, 2);
  picture.SetPixel(0, 0, 0xFFFF0000u);
  picture.SetPixel(1, 0, 0xFF00FF00u);
  picture.SetPixel(0, 1, 0xFF0000FFu);
  picture.SetPixel(1, 1, 0xFF000000u);
  Canvas canvas(30, 30);
  canvas.DrawBitmap(picture, 5, 5, 20, 20);
  const Bitmap drawn = canvas.ToBitmap();
  // Each source pixel grows to about 10 by 10. The four probes lie one pixel inside the corners of
  // the rectangle, far from the middle where stretching may blend neighbours.
  EXPECT_EQ(drawn.Pixel(6, 6), 0xFFFF0000u);
  EXPECT_EQ(drawn.Pixel(23, 6), 0xFF00FF00u);
  EXPECT_EQ(drawn.Pixel(6, 23), 0xFF0000FFu);
  EXPECT_EQ(drawn.Pixel(23, 23), 0xFF000000u);
  // Above and to the right of the rectangle, which ends before column 25, the canvas must still be
  // white.
  EXPECT_EQ(CountNot(drawn, White, 0, 0, 30, 5), 0);
  EXPECT_EQ(CountNot(drawn, White, 25, 0, 30, 30), 0);
}

TEST(CanvasTest, PictureIsOpaqueWhateverWasDrawn) {
  Canvas canvas(4, 4);
  // A fully transparent picture, stretched over the whole canvas, must neither change the white
  // below nor carry its zero alpha into the result.
  canvas.DrawBitmap(Bitmap(1, 1, 0x00000000u), 0, 0, 4, 4);
  const Bitmap picture = canvas.ToBitmap();
  EXPECT_EQ(CountNot(picture, White, 0, 0, 4, 4), 0);
  for (uint32_t pixel : picture.Pixels()) EXPECT_EQ(pixel >> 24, 0xFFu);
}

}  // namespace
