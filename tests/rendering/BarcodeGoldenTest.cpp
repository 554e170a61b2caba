#include <cinttypes>
#include <cstdio>
#include <string>
#include "BarcodeDrawerFixture.h"

// The BMP files the drawer writes, byte for byte, against the bytes an earlier build wrote for the
// same symbols (size and FNV-1a hash of the file). Any change to the pixels, the digit or text row,
// the header or the row padding shows here, so the drawing and saving can be made faster without
// the pictures changing under the run.
namespace {

constexpr int32_t Ean13 = -1;

struct GoldenCase {
  const char* name;
  int32_t codeSet;  // Ean13, or the Code 128 code set
  std::u16string_view text;
  int32_t left;
  int32_t top;
  int32_t barHeight;
  int32_t textOffset;  // Code 128 only
  COLORREF background;
  std::u16string_view font;
  size_t size;
  uint64_t hash;
};

constexpr COLORREF White = 0xFFFFFF, Grey = 0x808080;
constexpr std::u16string_view Font = u"宋体, 11, 1", OtherFont = u"微软雅黑, 14, 0";

constexpr GoldenCase kGolden[] = {
    {"EanWorked", Ean13, u"692092714327", 0, 0, 80, 0, White, Font, 62454, 0x7142600c2c2da658},
    {"EanWorkedLeft20", Ean13, u"692092714327", 20, 0, 80, 0, White, Font, 68454, 0xf1bece2c3c10af14},
    {"EanWithItsCheckDigit", Ean13, u"6920927143274", 0, 0, 80, 0, White, Font, 62454, 0x7142600c2c2da658},
    {"EanZeros", Ean13, u"000000000000", 0, 0, 80, 0, White, Font, 62454, 0x691f096d4e121abd},
    {"EanLeadingZeros", Ean13, u"000123000450", 20, 0, 80, 0, White, Font, 68454, 0x552b2fde81a63801},
    {"EanFirst1", Ean13, u"123456789012", 0, 0, 80, 0, White, Font, 62454, 0xf9e6b9f834b35cec},
    {"EanFirst3", Ean13, u"379011700001", 20, 0, 80, 0, White, Font, 68454, 0xfaf82af860265b28},
    {"EanFirst4", Ean13, u"400638133393", 0, 0, 80, 0, White, Font, 62454, 0x68144b2758f3e6d2},
    {"EanFirst5", Ean13, u"590123412345", 20, 0, 80, 0, White, Font, 68454, 0x42ce6ad20957cd07},
    {"EanFirst7", Ean13, u"789012345678", 0, 0, 80, 0, White, Font, 62454, 0x1ef2d7b23ab35a5b},
    {"EanFirst8", Ean13, u"850006000012", 20, 0, 80, 0, White, Font, 68454, 0x71ed6cabe87eace9},
    {"EanFirst9", Ean13, u"978030640615", 0, 0, 80, 0, White, Font, 62454, 0xa0ffb39b55e94781},
    {"EanTopAndHeight", Ean13, u"692092714327", 20, 10, 60, 0, White, Font, 61614, 0xe7d489ba57182856},
    {"EanGreyBoard", Ean13, u"692092714327", 20, 0, 80, 0, Grey, Font, 68454, 0xe03f688c462e9288},
    {"A_ABC", 0, u"ABC", 0, 0, 80, 100, White, Font, 83254, 0x98e3fa8c0585e940},
    {"A_Punctuation", 0, u"TAVRIK-42 _", 20, 0, 80, -1, White, Font, 101254, 0xd4c9e8859c739f10},
    {"A_Empty", 0, u"", 0, 0, 80, 100, White, Font, 96054, 0x3cdc5b01a3b09ae6},
    {"A_Chars13", 0, u"ABCDEFGHIJKLM", 20, 0, 80, 0, White, Font, 61254, 0x0c40a59d8aee3209},
    {"A_Chars30", 0, u"THE QUICK BROWN FOX JUMPS OVER", 0, 0, 80, 10, White, Font, 111254, 0x7a7b049310987d58},
    {"B_A", 1, u"A", 0, 0, 80, 100, White, Font, 98454, 0xcc3f1f793279e1a0},
    {"B_ALeft20", 1, u"A", 20, 0, 80, -1, White, Font, 104454, 0xa7a3aeeb491b88bd},
    {"B_Hello123", 1, u"Hello123", 0, 0, 80, 10, White, Font, 75654, 0xc4ff69e4e525843f},
    {"B_Chars18", 1, u"Tavrik code 128 ~!", 20, 0, 80, 100, White, Font, 77654, 0x57eb0925f1917238},
    {"B_Chars27", 1, u"abcdefghijklmnopqrstuvwxyz{", 0, 0, 80, 0, White, Font, 101254, 0x388a7b1ac3349aa3},
    {"B_Chars30", 1, u"Tavrik code 128 ~!Tavrik code ", 20, 0, 80, -1, White, Font, 117254, 0xe28aa93c3f10af34},
    {"B_FullWidth", 1, u"ＡＢ１", 0, 0, 80, 100, White, Font, 83254, 0xd5d2d86acd9d5117},
    {"B_TopAndHeight", 1, u"Hello123", 20, 10, 60, 10, White, Font, 73494, 0xbc6ecf238e279745},
    {"B_GreyBoard", 1, u"Hello123", 20, 0, 80, 10, Grey, Font, 81654, 0xb0142673641452e4},
    {"C_12", 2, u"12", 0, 0, 80, 100, White, Font, 56854, 0x13eb926890eb0dc5},
    {"C_0123", 2, u"0123", 20, 0, 80, -1, White, Font, 58854, 0x7fa47a49a99e1e31},
    {"C_Digits12", 2, u"091827364509", 0, 0, 80, 10, White, Font, 62454, 0xb49ff613ba7d3294},
    {"C_Digits14", 2, u"09182736450918", 20, 0, 80, 0, White, Font, 41254, 0xe4c40423d17478af},
    {"C_Digits32", 2, u"09182736450918273645091827364509", 0, 0, 80, 100, White, Font, 64854, 0x0871211fbfffa4d8},
    {"EanOtherFont", Ean13, u"692092714327", 0, 0, 80, 0, White, OtherFont, 62454, 0x4d1534585c7f06f5},
    {"B_OtherFont", 1, u"Hello123", 0, 0, 80, 10, White, OtherFont, 75654, 0xc40d22c8829f6cee},
};

uint64_t Fnv1a(const ByteBlock& bytes) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (uint8_t b : bytes) hash = (hash ^ b) * 0x100000001b3u;
  return hash;
}

std::string Row(size_t size, uint64_t hash) {
  char text[64];
  std::snprintf(text, sizeof text, "%zu, 0x%016" PRIx64, size, hash);
  return text;
}

class BarcodeGoldenTest : public BarcodeDrawerFixture {
protected:
  // The BMP file of one symbol drawn into the painter given, as size and hash.
  std::string Saved(const GoldenCase& c, Painter& board) {
    board.SetBackColor(c.background);
    board.Clear();
    WideText code(c.text);
    if (c.codeSet == Ean13)
      drawer.DrawEan13(code, board, c.barHeight, c.left, c.top, c.font, u"");
    else
      drawer.DrawCode128(code, board, c.codeSet, c.barHeight, c.left, c.top, c.font, c.textOffset, u"");
    drawer.SaveBitmap(WorkFile);
    ByteBlock bytes;
    EXPECT_TRUE(ReadFileBytes(WorkFile, bytes));
    RemoveFile(WorkFile);
    return Row(bytes.size(), Fnv1a(bytes));
  }
};

// Each symbol on a fresh painter of the run's preview size, then all of them in turn on the one
// painter, as a run draws every record into its preview: nothing of one symbol may show in the next.
TEST_F(BarcodeGoldenTest, SavedBytesMatchRecordedOnes) {
  for (const GoldenCase& c : kGolden) EXPECT_EQ(Saved(c, MakePainter(128, 59)), Row(c.size, c.hash)) << c.name;
  Painter& preview = MakePainter(128, 59);
  for (const GoldenCase& c : kGolden) EXPECT_EQ(Saved(c, preview), Row(c.size, c.hash)) << c.name << " in turn";
}

}  // namespace
