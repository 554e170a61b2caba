/*
 * Cases lists the symbols with the text a reader should return, and Placements pairs each one with
 * two left offsets. The parameterized test draws one placement into the fixture's painter and
 * saves it to WorkFile. It then compares the scan and the picture size with what the drawer
 * reported.
 */
#include <string>
#include <vector>
#include "BarcodeDrawerFixture.h"

// Every symbol the drawer makes for valid input must be read back by an independent reader
// (zbarimg) from the saved BMP, to the value drawn, at the picture size the drawer reports.
namespace {

// Lies outside the code sets 0 to 2 used below, so codeSet alone also picks the drawing method.
constexpr int32_t Ean13 = -1;

struct ScanCase {
  std::string name;
  int32_t codeSet;  // Ean13, or the Code 128 code set
  std::u16string text;
  // When empty, the test expects the text DrawEan13 returns.
  std::string expected;
};

std::u16string Ascii(const std::string& s) { return {s.begin(), s.end()}; }

// The pattern must not be empty, as its size is the divisor. Length 20 of the 18-character pattern
// gives all of it and then "Ta".
std::u16string Repeated(std::string_view pattern, size_t length) {
  std::u16string text;
  for (size_t i = 0; i < length; ++i) text += static_cast<char16_t>(pattern[i % pattern.size()]);
  return text;
}

std::vector<ScanCase> Cases() {
  std::vector<ScanCase> cases = {
      {"EanWorked", Ean13, u"692092714327", "6920927143274"},
      {"EanAllZeros", Ean13, u"000000000000", "0000000000000"},
      {"EanLeadingZeros", Ean13, u"000123000450", ""},
      {"EanZerosBothHalves", Ean13, u"400000700008", ""},
      {"B_A", 1, u"A", "A"},
      {"B_Hello123", 1, u"Hello123", "Hello123"},
      {"A_ABC", 0, u"ABC", "ABC"},
      {"C_Pair12", 2, u"12", "12"},
      {"C_0123", 2, u"0123", "0123"},
  };
  // The first digit of an EAN-13 has no bars of its own but sets the parity of the left half, so
  // all ten are tried.
  for (char d = '0'; d <= '9'; ++d)
    cases.push_back({std::string("EanFirst") + d, Ean13, Ascii(d + std::string("92092714327")), ""});
  for (size_t length : {12, 13, 20, 27, 30}) {
    std::u16string text = Repeated("Tavrik code 128 ~!", length);
    cases.push_back({"B_Chars" + std::to_string(length), 1, text, std::string(text.begin(), text.end())});
  }
  // Code set C packs digits in pairs, so the lengths are even.
  for (size_t length : {12, 30, 32}) {
    std::u16string text = Repeated("0918273645", length);
    cases.push_back({"C_Digits" + std::to_string(length), 2, text, std::string(text.begin(), text.end())});
  }
  return cases;
}

struct Placement {
  ScanCase symbol;
  int32_t left;
};

void PrintTo(const Placement& p, std::ostream* os) { *os << p.symbol.name << " at left " << p.left; }

std::vector<Placement> Placements() {
  std::vector<Placement> all;
  for (const ScanCase& c : Cases())
    for (int32_t left : {0, 20}) all.push_back({c, left});
  return all;
}

class BarcodeScanTest : public BarcodeDrawerFixture, public ::testing::WithParamInterface<Placement> {};

TEST_P(BarcodeScanTest, SavedPictureScansToValue) {
  const auto& [symbol, left] = GetParam();
  WideText code = symbol.text;
  std::string expected = symbol.expected;
  if (symbol.codeSet == Ean13) {
    WideText drawn = drawer.DrawEan13(code, painter, 80, left, 0, Font, u"");
    if (expected.empty()) expected.assign(drawn.begin(), drawn.end());
    // Twelve digits plus the check digit: 692092714327 weighs 30 + 3 * 22 = 96, which gives 4.
    ASSERT_EQ(drawn.size(), 13u);
  } else {
    drawer.DrawCode128(code, painter, symbol.codeSet, 80, left, 0, Font, -1, u"");
    ASSERT_NE(drawer.Code128Width, 0);
  }
  drawer.SaveBitmap(WorkFile);
  Bitmap saved = ReadPicture(WorkFile);
  EXPECT_EQ(saved.Width(), drawer.LastWidth);
  EXPECT_EQ(saved.Height(), drawer.LastHeight);
  EXPECT_EQ(Scan(WorkFile), expected);
}

INSTANTIATE_TEST_SUITE_P(Symbols, BarcodeScanTest, ::testing::ValuesIn(Placements()),
                         [](const auto& info) {
                           // The offset keeps the two names of a symbol distinct, as googletest
                           // requires.
                           return info.param.symbol.name + "_left" + std::to_string(info.param.left);
                         });

}  // namespace
