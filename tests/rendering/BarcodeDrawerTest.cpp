#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include "BarcodeDrawerFixture.h"

// Drawing results the caller relies on: the texts handed back, the picture's size and bars, the
// refusals, and the BMP file SaveBitmap writes.
namespace {

uint32_t U32(const ByteBlock& b, size_t at) {
  uint32_t v;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
uint16_t U16(const ByteBlock& b, size_t at) {
  uint16_t v;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// The lowest row of column x (from the top) that is black, or -1.
int BottomOfBar(const Bitmap& b, int x) {
  for (int y = b.Height() - 1; y >= 0; --y)
    if ((b.Pixel(x, y) & 0xFFFFFF) == 0) return y;
  return -1;
}

using BarcodeDrawerTest = BarcodeDrawerFixture;

TEST_F(BarcodeDrawerTest, Ean13WorkedExample) {
  WideText code = u"692092714327";
  EXPECT_EQ(drawer.DrawEan13(code, painter, 80, 20, 10, Font, u""), u"6920927143274");
  EXPECT_EQ(drawer.LastWidth, 20 + 207);
  EXPECT_EQ(drawer.LastHeight, 10 + 80 + 20);
  EXPECT_EQ(drawer.Ean13Width, 227);
  Bitmap picture = painter.Picture();
  EXPECT_EQ(picture.Width(), 227);
  EXPECT_EQ(picture.Height(), 110);
}

// A value is drawn when its first 12 characters are digits and a 13th, when there is one, is their
// check digit; the caller's text keeps the 12 characters drawn.
TEST_F(BarcodeDrawerTest, Ean13LongCodeIsCut) {
  for (std::u16string_view value : {u"6920927143274"}) {
    WideText code(value);
    EXPECT_EQ(drawer.DrawEan13(code, painter, 80, 0, 0, Font, u""), u"6920927143274");
    EXPECT_EQ(code, u"692092714327");
  }
}

// Guards reach 7 (start) and 5 (centre, end) pixels below the data bars, which end where the digit
// row starts; the lines are 2 pixels wide. Modules 18 (d4) and 55 (d8) are data bars clear of the
// digits below them.
TEST_F(BarcodeDrawerTest, Ean13GuardLengths) {
  WideText code = u"692092714327";
  drawer.DrawEan13(code, painter, 80, 0, 0, Font, u"");
  Bitmap picture = painter.Picture();
  struct Column {
    int module;
    int bottom;
  };
  // Module i covers x = 9 + 2i and 10 + 2i; the digit row starts at y = 80.
  for (Column c : {Column{0, 87}, Column{2, 87}, Column{18, 80}, Column{46, 85}, Column{55, 80}, Column{92, 85},
                   Column{94, 85}}) {
    EXPECT_EQ(BottomOfBar(picture, 9 + 2 * c.module), c.bottom) << c.module;
    EXPECT_EQ(BottomOfBar(picture, 10 + 2 * c.module), c.bottom) << c.module;
  }
  EXPECT_TRUE(IsWhite(picture, 11, 40));  // module 1 of the guard is a space
  EXPECT_TRUE(IsBlack(picture, 9, 0));    // bars start at top
}

// Each module is 2 pixels wide from x = left + 9: bars black and spaces white, also on a painter
// whose own background is not white. 6 | 920927 (L G G G L L) | 14327 and check digit 4.
TEST_F(BarcodeDrawerTest, Ean13ModulesInPicture) {
  const WideText expected = u"101" u"0001011" u"0011011" u"0100111" u"0010111" u"0010011" u"0111011"
                            u"01010" u"1100110" u"1011100" u"1000010" u"1101100" u"1000100" u"1011100"
                            u"101";
  for (COLORREF background : {0xFFFFFFu, 0x808080u}) {
    Painter& board = MakePainter(250, 130);
    board.SetBackColor(background);
    WideText code = u"692092714327";
    drawer.DrawEan13(code, board, 80, 7, 3, Font, u"");
    Bitmap picture = board.Picture();
    WideText seen;
    for (int i = 0; i < 95; ++i) {
      const int x = 7 + 9 + 2 * i;
      EXPECT_EQ(picture.Pixel(x, 3), picture.Pixel(x + 1, 3)) << i;
      seen += IsBlack(picture, x, 3) ? u'1' : IsWhite(picture, x, 3) ? u'0' : u'?';
    }
    EXPECT_EQ(seen, expected) << std::hex << background;
    EXPECT_EQ(picture.Pixel(7 + 8, 40) & 0xFFFFFF, background);  // left of the start guard
  }
}

// Each digit of the row starts at its place: d1 left of the start guard, d2 ... d7 and d8 ... d12
// between the guards, the check digit after the right half. Ink is looked for below the guards'
// reach, in a window around each place; a "7" starts two pixels into its cell.
TEST_F(BarcodeDrawerTest, Ean13DigitRowPositions) {
  constexpr std::array<int32_t, 13> Places = {0, 20, 34, 48, 62, 76, 90, 111, 125, 139, 153, 167, 181};
  for (int32_t left : {0, 20}) {
    WideText code = u"692092714327";  // 6 920927 14327 and the check digit 4
    ASSERT_EQ(drawer.DrawEan13(code, painter, 50, left, 0, Font, u""), u"6920927143274");
    const Bitmap picture = painter.Picture();
    for (size_t i = 0; i < Places.size(); ++i) {
      const int place = left + Places[i];
      int first = -1;
      for (int x = std::max(0, place - 4); x < place + 10 && first < 0; ++x)
        for (int y = 50 + 8; y < picture.Height(); ++y)
          if (!IsWhite(picture, x, y)) {
            first = x;
            break;
          }
      EXPECT_GE(first, place) << "digit " << i + 1 << " at left " << left;
      EXPECT_LE(first, place + 2) << "digit " << i + 1 << " at left " << left;
    }
  }
}

struct Ean13RefusalCase {
  std::u16string_view code;
  int32_t barHeight;
  int32_t left;
  int32_t top;
  std::u16string_view message;
};
constexpr std::u16string_view TooShort = u"内容不足12位！", NotDigits = u"前12位必须为数字！",
                              WrongCheck = u"校验位不正确！", TooLong = u"内容超过13位！", OutOfRange = u"条码尺寸超出范围！";
constexpr Ean13RefusalCase kEan13Refusals[] = {
    {u"69209271432", 40, 5, 5, TooShort},
    {u"", 40, 5, 5, TooShort},
    {u"69A0927B4327", 40, 5, 5, NotDigits},   // would print 6900927043279
    {u"69209271432 ", 40, 5, 5, NotDigits},
    {u"６９２０９２７１４３２７", 40, 5, 5, NotDigits},
    {u"6920927143275", 40, 5, 5, WrongCheck},  // would print 6920927143274
    {u"69209271432799", 40, 5, 5, TooLong},
    {u"69209271432745", 40, 5, 5, TooLong},   // would print 6920927143274
    {u"692092714327 ", 40, 5, 5, WrongCheck},
    {u"69A0927B43279", 40, 5, 5, NotDigits},
    {u"692092714327", 40, 20000, 5, OutOfRange},
};

// A refused value: only its message, written over what the painter given shows; no size, handle
// or file changes, and the caller's text stays as it was.
TEST_F(BarcodeDrawerTest, Ean13RefusalLeavesEverythingButMessage) {
  for (const Ean13RefusalCase& c : kEan13Refusals) {
    WideText good = u"692092714327";
    drawer.DrawEan13(good, painter, 80, 0, 0, Font, u"");
    Bitmap before = painter.Picture();
    Painter& other = MakePainter(120, 60);
    Painter& reference = MakePainter(120, 60);
    reference.PrintText(c.message);
    WideText code(c.code);
    EXPECT_EQ(drawer.DrawEan13(code, other, c.barHeight, c.left, c.top, Font, u"C:\\VadOraz\\"), u"");
    EXPECT_EQ(code, c.code);
    EXPECT_EQ(drawer.LastWidth, 207);
    EXPECT_EQ(drawer.Ean13Width, 207);
    EXPECT_EQ(drawer.LastPainter.Picture(), before);  // still the first painter
    EXPECT_EQ(other.Picture(), reference.Picture()) << "the painter given shows the message";
    EXPECT_NE(other.Picture(), Bitmap(120, 60));
    EXPECT_TRUE(ListFolder(u"C:\\VadOraz").empty());
  }
}

TEST_F(BarcodeDrawerTest, FolderGetsItsOwnFile) {
  WideText ean = u"692092714327", text = u"ＡＢ１";
  drawer.DrawEan13(ean, painter, 80, 0, 0, Font, u"C:\\VadOraz\\");
  EXPECT_EQ(Scan(u"C:\\VadOraz\\692092714327.bmp"), "6920927143274");
  drawer.DrawCode128(text, painter, 1, 80, 0, 0, Font, -1, u"C:\\VadOraz\\");
  EXPECT_EQ(Scan(u"C:\\VadOraz\\AB1.bmp"), "AB1");
}

struct SizeCase {
  std::u16string_view text;
  int32_t codeSet;
  int32_t left;
  int32_t moduleWidth;
  int32_t modules;
};
constexpr SizeCase kSizes[] = {
    {u"A", 1, 0, 7, 46},         {u"A", 1, 20, 7, 46},   {u"12", 2, 0, 4, 46},
    {u"ABC", 0, 3, 4, 68},       {u"", 1, 0, 9, 35},     {u"abcdefghijkl", 1, 0, 2, 167},
    {u"abcdefghijklm", 1, 0, 1, 178},
    // 28 characters or 16 pairs would give a module width of 0: one pixel instead.
    {u"abcdefghijklmnopqrstuvwxyz01", 1, 0, 1, 343},
    {u"01234567890123456789012345678901", 2, 10, 1, 211},
};

// Module i spans [left + i C, left + (i + 1) C); the picture ends 5 pixels after the stop's last bar.
TEST_F(BarcodeDrawerTest, Code128Geometry) {
  for (const SizeCase& c : kSizes) {
    WideText code(c.text);
    drawer.DrawCode128(code, painter, c.codeSet, 60, c.left, 4, Font, -1, u"");
    const int32_t width = c.left + c.modules * c.moduleWidth + 5;
    EXPECT_EQ(drawer.Code128Width, width) << code.size();
    EXPECT_EQ(drawer.LastWidth, width);
    EXPECT_EQ(drawer.Code128Height, 4 + 60 + 20);
    Bitmap picture = painter.Picture();
    ASSERT_EQ(picture.Width(), width);
    // Start character: a 2-module bar, then a space; the stop ends with a 2-module bar.
    EXPECT_TRUE(IsBlack(picture, c.left, 4));
    EXPECT_TRUE(IsBlack(picture, c.left + 2 * c.moduleWidth - 1, 63));
    EXPECT_TRUE(IsWhite(picture, c.left + 2 * c.moduleWidth, 30));
    EXPECT_TRUE(IsBlack(picture, width - 6, 30));
    EXPECT_TRUE(IsWhite(picture, width - 5, 30));
    EXPECT_TRUE(IsWhite(picture, c.left + 1, 3));
    if (c.left > 0) {
      EXPECT_TRUE(IsWhite(picture, c.left - 1, 30));
    }
  }
}

// A painter of another background colour is turned white before the bars are drawn.
TEST_F(BarcodeDrawerTest, Code128WhitensBackground) {
  Painter& grey = MakePainter(100, 40);
  grey.SetBackColor(0x808080);
  grey.Clear();
  WideText code = u"A";
  drawer.DrawCode128(code, grey, 1, 60, 10, 0, Font, -1, u"");
  Bitmap picture = grey.Picture();
  EXPECT_EQ(grey.BackColor(), 0xFFFFFFu);
  EXPECT_TRUE(IsWhite(picture, 5, 30));
  EXPECT_TRUE(IsWhite(picture, picture.Width() - 1, picture.Height() - 1));
}

TEST_F(BarcodeDrawerTest, Code128FoldsCallersText) {
  WideText code = u"ＴＡＶ\u3000１２";
  drawer.DrawCode128(code, painter, 0, 80, 0, 0, Font, -1, u"");
  EXPECT_EQ(code, u"TAV 12");
  drawer.SaveBitmap(WorkFile);
  EXPECT_EQ(Scan(WorkFile), "TAV 12");
}

struct RefusalCase {
  std::u16string_view text;
  int32_t codeSet;
};
constexpr RefusalCase kRefusals[] = {
    {u"abc", 0}, {u"caf\u00e9", 1}, {u"caf\u00e9", 3}, {u"caf\u00e9", -1}, {u"123", 2}, {u"12a4", 2}, {u"", 2},
};

// A refused text: the painter shows only the message, no resize; the last symbol's record stays.
TEST_F(BarcodeDrawerTest, Code128RefusalLeavesLastSymbol) {
  for (const RefusalCase& c : kRefusals) {
    WideText good = u"OK";
    drawer.DrawCode128(good, painter, 1, 80, 0, 0, Font, -1, u"");
    const int32_t width = drawer.LastWidth;
    Painter& other = MakePainter(150, 40);
    WideText code(c.text);
    EXPECT_EQ(drawer.DrawCode128(code, other, c.codeSet, 80, 0, 0, Font, -1, u""), 1);
    EXPECT_EQ(drawer.Code128Width, 0);
    EXPECT_EQ(drawer.Code128Height, 0);
    EXPECT_EQ(drawer.LastWidth, width);
    Bitmap message = other.Picture();
    EXPECT_EQ(message.Width(), 150);
    EXPECT_NE(message, Bitmap(150, 40));
    EXPECT_EQ(painter.Picture(), Bitmap(width, 100)) << "the last painter is cleared";
  }
}

constexpr int32_t Ean13 = -1;
constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();

struct GeometryCase {
  int32_t kind;  // Ean13, or the Code 128 code set
  size_t length;  // of the text "A", "AA", ... for Code 128
  int32_t barHeight;
  int32_t left;
  int32_t top;
  int32_t width;  // of the picture drawn; 0 when the symbol is refused
  int32_t height;
};
// The picture holds every bar whole and has no side beyond 16,384 pixels; any size the settings
// can hold is worked out without overflow. EAN-13 bars start at left + 9, Code 128 ones at left.
constexpr GeometryCase kGeometry[] = {
    {Ean13, 0, 80, 0, 0, 207, 100},        {Ean13, 0, 80, -9, 0, 198, 100},
    {Ean13, 0, 80, -10, 0, 0, 0},          {Ean13, 0, 80, 0, -1, 0, 0},
    {Ean13, 0, 1, 0, 0, 207, 21},          {Ean13, 0, 0, 0, 0, 0, 0},
    {Ean13, 0, -5, 0, 0, 0, 0},            {Ean13, 0, 80, 16177, 0, 16384, 100},
    {Ean13, 0, 80, 16178, 0, 0, 0},        {Ean13, 0, 80, 0, 16284, 207, 16384},
    {Ean13, 0, 80, 0, 16285, 0, 0},        {Ean13, 0, 16364, 0, 0, 207, 16384},
    {Ean13, 0, 16365, 0, 0, 0, 0},         {Ean13, 0, 80, Max, 0, 0, 0},
    {Ean13, 0, 80, 0, Max, 0, 0},          {Ean13, 0, Max, 0, 0, 0, 0},
    {Ean13, 0, Max, Max, Max, 0, 0},       {Ean13, 0, 80, Min, 0, 0, 0},
    {Ean13, 0, Max, 0, Min, 0, 0},         {Ean13, 0, Min, Min, Min, 0, 0},
    {1, 1, 80, 0, 0, 327, 100},            {1, 1, 80, -1, 0, 0, 0},
    {1, 1, 80, 16057, 0, 16384, 100},      {1, 1, 80, 16058, 0, 0, 0},
    {1, 1, 80, 0, -1, 0, 0},               {1, 1, 1, 0, 0, 327, 21},
    {1, 1, 0, 0, 0, 0, 0},                 {1, 1, 16364, 0, 0, 327, 16384},
    {1, 1, 80, 0, 16285, 0, 0},            {1, 1, Max, Max, Max, 0, 0},
    {1, 1, Max, 0, Min, 0, 0},             {1, 1, Min, Min, Min, 0, 0},
    {1, 1485, 80, 0, 0, 16375, 100},       {1, 1486, 80, 0, 0, 0, 0},  // one pixel a module
};

TEST_F(BarcodeDrawerTest, SymbolMustFitItsPicture) {
  for (const GeometryCase& c : kGeometry) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.length << " " << c.barHeight << " " << c.left << " "
                                    << c.top);
    WideText good = u"A";
    drawer.DrawCode128(good, painter, 1, 80, 0, 0, Font, -1, u"");  // 327 wide
    const bool drawn = c.width > 0;
    Painter& board = drawn ? painter : MakePainter(120, 60);
    WideText code = c.kind == Ean13 ? WideText(u"692092714327") : WideText(c.length, u'A');
    if (c.kind == Ean13)
      EXPECT_EQ(drawer.DrawEan13(code, board, c.barHeight, c.left, c.top, Font, u"").empty(), !drawn);
    else
      drawer.DrawCode128(code, board, c.kind, c.barHeight, c.left, c.top, Font, -1, u"");
    const Bitmap picture = board.Picture();
    if (drawn) {
      EXPECT_EQ(drawer.LastWidth, c.width);
      EXPECT_EQ(drawer.LastHeight, c.height);
      EXPECT_EQ(picture.Width(), c.width) << "the width reported is the width drawn";
      EXPECT_EQ(picture.Height(), c.height);
    } else {
      EXPECT_EQ(drawer.LastWidth, 327) << "the last symbol's record stays";
      EXPECT_EQ(drawer.Code128Width, c.kind == Ean13 ? 327 : 0);
      EXPECT_EQ(picture.Width(), 120) << "a refusal leaves the painter's size";
      EXPECT_NE(picture, Bitmap(120, 60)) << "a refusal shows its message";
    }
  }
}

// The text line's place is worked out without overflow, and a line placed far outside the picture
// leaves the bars as they are and nothing of itself in the picture.
TEST_F(BarcodeDrawerTest, TextLineFarOutside) {
  WideText code = u"Hello123";
  drawer.DrawCode128(code, painter, 1, 60, 20, 0, Font, Max, u"");
  const Bitmap bars = painter.Picture();
  for (int32_t textOffset : {Max, Min, 20000, -20000}) {
    drawer.DrawCode128(code, painter, 1, 60, 20, 0, Font, textOffset, u"");
    EXPECT_EQ(painter.Picture(), bars) << textOffset;
  }
  for (int x = 0; x < bars.Width(); ++x)
    for (int y = 61; y < bars.Height(); ++y) ASSERT_TRUE(IsWhite(bars, x, y)) << x << "," << y;
  drawer.SaveBitmap(WorkFile);
  EXPECT_EQ(Scan(WorkFile), "Hello123");
}

TEST_F(BarcodeDrawerTest, TextLinePosition) {
  struct Case {
    int32_t textOffset;
    int32_t x;
  };
  for (Case c : {Case{-1, 30}, Case{0, 20}, Case{40, 60}}) {
    WideText code = u"IIII";
    drawer.DrawCode128(code, painter, 1, 50, 20, 0, u"宋体, 20, 1", c.textOffset, u"");
    Bitmap picture = painter.Picture();
    int first = -1;
    for (int x = 0; x < picture.Width() && first < 0; ++x)
      for (int y = 51; y < picture.Height(); ++y)
        if (!IsWhite(picture, x, y)) {
          first = x;
          break;
        }
    EXPECT_GE(first, c.x) << c.textOffset;
    EXPECT_LE(first, c.x + 4) << c.textOffset;
  }
}

TEST_F(BarcodeDrawerTest, SaveBitmapBeforeDrawingWritesNothing) {
  drawer.SaveBitmap(WorkFile);
  EXPECT_FALSE(PathExists(WorkFile));
  WideText code = u"692092714327";
  drawer.DrawEan13(code, painter, 80, 0, 0, Font, u"");
  drawer.SaveBitmap(u"C:\\NoSuchFolder\\条码.bmp");
  EXPECT_FALSE(PathExists(u"C:\\NoSuchFolder\\条码.bmp"));
  drawer.SaveBitmap(u"");
}

TEST_F(BarcodeDrawerTest, BmpHeader) {
  WideText code = u"A";
  drawer.DrawCode128(code, painter, 1, 80, 1, 0, Font, -1, u"");  // 1 + 322 + 5 = 328 wide
  drawer.SaveBitmap(WorkFile);
  ByteBlock bmp;
  ASSERT_TRUE(ReadFileBytes(WorkFile, bmp));
  const uint32_t width = 328, height = 100, row = (width * 3 + 3) / 4 * 4;
  ASSERT_EQ(bmp.size(), 54 + row * height);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(U32(bmp, 2), bmp.size());
  EXPECT_EQ(U32(bmp, 10), 54u);
  EXPECT_EQ(U32(bmp, 14), 40u);
  EXPECT_EQ(U32(bmp, 18), width);
  EXPECT_EQ(U32(bmp, 22), height);  // positive: rows bottom-up
  EXPECT_EQ(U16(bmp, 26), 1);
  EXPECT_EQ(U16(bmp, 28), 24);
  EXPECT_EQ(U32(bmp, 30), 0u);
  EXPECT_EQ(U32(bmp, 46), 0u);
  // Bottom row first: the text row is white at x = 1, the top row's first pixel is a bar.
  EXPECT_EQ(bmp[54 + 3], 0xFF);
  const size_t topRow = 54 + row * (height - 1);
  EXPECT_EQ(bmp[topRow + 3], 0x00);
}

TEST_F(BarcodeDrawerTest, CloneKeepsTablesAndSharesPainter) {
  WideText code = u"692092714327";
  drawer.DrawEan13(code, painter, 80, 0, 0, Font, u"");
  BarcodeDrawer copy;
  copy.CopyFrom(drawer);
  EXPECT_EQ(copy.LastWidth, 207);
  EXPECT_EQ(copy.Code128Widths[105], u"211232");
  copy.SaveBitmap(WorkFile);
  EXPECT_EQ(Scan(WorkFile), "6920927143274");
}

// The streams carry the tables and the five sizes, the sizes as 4-byte integers at the end.
TEST_F(BarcodeDrawerTest, StreamRoundTrip) {
  WideText code = u"A";
  drawer.DrawCode128(code, painter, 1, 80, 0, 0, Font, -1, u"");
  drawer.Code128Widths[0] = u"changed";
  ByteBlock bytes;
  ByteStream out(bytes);
  drawer.SaveToStream(out);
  ASSERT_FALSE(out.Failed());
  const int32_t sizes[5] = {327, 100, 0, 100, 327};
  ASSERT_GE(bytes.size(), sizeof sizes);
  EXPECT_EQ(std::memcmp(bytes.data() + bytes.size() - sizeof sizes, sizes, sizeof sizes), 0);
  BarcodeDrawer loaded;
  ByteStream in(bytes);
  loaded.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(in.Position(), bytes.size());
  EXPECT_EQ(loaded.Code128Widths[0], u"changed");
  EXPECT_EQ(loaded.Code128SetA[64], u"NUL");
  EXPECT_EQ(loaded.LastWidth, 327);
  EXPECT_EQ(loaded.Code128Width, 327);
}

}  // namespace
