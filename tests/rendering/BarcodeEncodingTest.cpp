#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "rendering/BarcodeDrawer.h"
#include "rendering/BarcodeEncoding.h"
#include "rendering/BarcodeTables.h"

// The symbology rules on their own: EAN-13 check digits and halves, Code 128 folding, checks,
// check values and module texts.
namespace {

using namespace barcode_encoding;

std::string ToString(std::u16string_view text) {
  std::string out;
  for (char16_t c : text) out += c < 0x80 ? char(c) : '?';
  return out;
}

std::vector<WideText> Rows(const auto& table) { return {table.begin(), table.end()}; }

// A code set's rows as the drawer holds them; BarcodeTablesTest keeps those against the
// published table of ISO/IEC 15417.
std::vector<WideText> Code128Rows(int codeSet) {
  const BarcodeDrawer drawer;
  const WideText* sets[] = {drawer.Code128SetA, drawer.Code128SetB, drawer.Code128SetC};
  return {sets[codeSet], sets[codeSet] + std::size(drawer.Code128SetA)};
}

struct CheckDigitCase {
  std::u16string_view code;
  int32_t check;
};
constexpr CheckDigitCase kCheckDigits[] = {
    {u"692092714327", 4},  // s = 96
    {u"400638133393", 1},  {u"978030640615", 7}, {u"000000000000", 0},
    {u"590123412345", 7},  {u"12345678901a", 4},  // a non-digit counts as 0
};

TEST(BarcodeEncodingTest, Ean13CheckDigit) {
  for (const auto& c : kCheckDigits) EXPECT_EQ(Ean13CheckDigit(c.code), c.check) << ToString(c.code);
}

struct ParityCase {
  char16_t first;
  const char* parity;
};
constexpr ParityCase kParities[] = {
    {u'0', "LLLLLL"}, {u'1', "LLGLGG"}, {u'2', "LLGGLG"}, {u'3', "LLGGGL"}, {u'4', "LGLLGG"},
    {u'5', "LGGLLG"}, {u'6', "LGGGLL"}, {u'7', "LGLGLG"}, {u'8', "LGLGGL"}, {u'9', "LGGLGL"},
};

// With d2 ... d7 all "0" each 7-module group shows which set the leading digit chose.
TEST(BarcodeEncodingTest, Ean13LeftHalfParity) {
  auto setA = Rows(barcode_tables::EanSetA), setB = Rows(barcode_tables::EanSetB);
  for (const auto& c : kParities) {
    WideText code = WideText(1, c.first) + u"00000000000";
    WideText half = Ean13LeftHalf(code, setA, setB);
    ASSERT_EQ(half.size(), 42u);
    for (int i = 0; i < 6; ++i) {
      WideText expected = c.parity[i] == 'L' ? u"0001101" : u"0100111";
      EXPECT_EQ(half.substr(i * 7, 7), expected) << char(c.first) << " digit " << i + 2;
    }
  }
}

TEST(BarcodeEncodingTest, Ean13HalvesOfWorkedExample) {
  auto setA = Rows(barcode_tables::EanSetA), setB = Rows(barcode_tables::EanSetB);
  auto setC = Rows(barcode_tables::EanSetC);
  // 6 | 9 2 0 9 2 7 (L G G G L L) | 1 4 3 2 7
  EXPECT_EQ(Ean13LeftHalf(u"692092714327", setA, setB),
            u"0001011" u"0011011" u"0100111" u"0010111" u"0010011" u"0111011");
  EXPECT_EQ(Ean13RightHalf(u"692092714327", setC), u"1100110" u"1011100" u"1000010" u"1101100" u"1000100");
}

TEST(BarcodeEncodingTest, FoldFullWidth) {
  EXPECT_EQ(FoldFullWidth(u"ＡＢＣ１２３"), u"ABC123");
  EXPECT_EQ(FoldFullWidth(u"Ａ\u3000ｚ～！"), u"A z~!");
  EXPECT_EQ(FoldFullWidth(u"é中\uFF5F"), u"é中\uFF5F");  // outside U+FF01 ... U+FF5E
}

struct CheckCase {
  std::u16string_view text;
  int32_t codeSet;
  std::u16string_view message;
};
constexpr CheckCase kChecks[] = {
    // The edges of each set's range: A U+0020 ... U+005F, B U+0020 ... U+007E, C "0" ... "9".
    {u" ", 0, u""},
    {u"_", 0, u""},
    {u"\u001F", 0, u"超出code128A 编码范围"},
    {u"`", 0, u"超出code128A 编码范围"},
    {u" ", 1, u""},
    {u"~", 1, u""},
    {u"\u001F", 1, u"超出 code128B 编码范围"},
    {u"\u007F", 1, u"超出 code128B 编码范围"},
    {u"09", 2, u""},
    {u"0/", 2, u"code128C 格式必须为纯数字"},
    {u":0", 2, u"code128C 格式必须为纯数字"},
    {u"ABC_ ", 0, u""},
    {u"ABc", 0, u"超出code128A 编码范围"},
    {u"Hello~", 1, u""},
    {u"caf\u00e9", 1, u"超出 code128B 编码范围"},
    {u"caf\u00e9", 3, u"超出 code128B 编码范围"},
    {u"caf\u00e9", -1, u"超出 code128B 编码范围"},
    {u"", 1, u""},
    {u"", 0, u""},
    {u"0123", 2, u""},
    {u"123", 2, u"code128C格式，长度必须是偶数"},
    {u"12a4", 2, u"code128C 格式必须为纯数字"},
    {u"12a", 2, u"code128C 格式必须为纯数字"},
    {u"", 2, u"code128C 格式必须为纯数字"},
};

TEST(BarcodeEncodingTest, Code128Checks) {
  for (const auto& c : kChecks)
    EXPECT_EQ(Code128CheckMessage(c.text, c.codeSet), c.message) << ToString(c.text) << " set " << c.codeSet;
}

struct ValueCase {
  std::u16string_view text;
  int32_t codeSet;
  int32_t check;
  size_t modules;
};
constexpr ValueCase kValues[] = {
    {u"A", 1, 34, 46},    // 104 + 33 = 137
    {u"12", 2, 14, 46},   // 105 + 12 = 117
    {u"ABC", 0, 0, 68},   // 103 + 33 + 2 x 34 + 3 x 35 = 309
    {u"", 1, 1, 35},      // start, check and stop only
    {u"0123", 2, 49, 57}, // 105 + 1 + 2 x 23 = 152
};

TEST(BarcodeEncodingTest, Code128CheckValuesAndLengths) {
  for (const auto& c : kValues) {
    auto rows = Code128Rows(c.codeSet);
    auto widths = Rows(barcode_tables::Code128Widths);
    EXPECT_EQ(Code128CheckValue(c.text, c.codeSet, rows), c.check) << ToString(c.text);
    EXPECT_EQ(EncodeCode128(c.text, c.codeSet, rows, widths).size(), c.modules) << ToString(c.text);
  }
}

// Set B "A": start B, "A" (value 33), check 34, stop.
TEST(BarcodeEncodingTest, Code128ModuleText) {
  auto rows = Code128Rows(1);
  auto widths = Rows(barcode_tables::Code128Widths);
  EXPECT_EQ(EncodeCode128(u"A", 1, rows, widths),
            u"bbwbwwbwwww"     // 211214 start B
            u"bwbwwwbbwww"     // 111323 "A"
            u"bwwwbwbbwww"     // 131123 check 34
            u"bbwwwbbbwbwbb"); // 2331112 stop
}

}  // namespace
