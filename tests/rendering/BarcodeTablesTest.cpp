/*
 * Checks the lookup tables a BarcodeDrawer holds once constructed, in two independent ways. Two
 * tests compare its EAN and Code 128 entries row by row with literals kept here, and two more work
 * out structural properties from the drawer's own strings, so a slip made alike in both places can
 * still be caught. Each row carries its own index, which picks the drawer's entry and labels a
 * failure. Each test builds its own drawer and only reads from it, so the tests share no state and
 * can run in any order.
 */
#include <gtest/gtest.h>
#include <set>
#include <string>
#include "rendering/BarcodeDrawer.h"

// The drawer's tables against the published values of ISO/IEC 15420 (EAN number sets) and
// ISO/IEC 15417 (Code 128 symbol character table), written out here independently of the drawer.
namespace {

// Widens char by char without decoding, so it is right for ASCII only. Here it gets nothing but
// digits, from the width strings and from std::to_string.
WideText Wide(const std::string& ascii) { return WideText(ascii.begin(), ascii.end()); }

// One digit's three patterns of 7 modules each, where 1 is a bar module and 0 a space module.
struct EanRow {
  int digit;
  const char16_t* setA;  // odd parity, "L"
  const char16_t* setB;  // even parity, "G"
  const char16_t* setC;  // right half, "R"
};
// The patterns of sets A and B start with a space and end with a bar, and those of set C do the
// reverse, so neighbouring digits within one half of a symbol stay apart. An edited entry must
// keep this.
constexpr EanRow kEanPublished[] = {
    {0, u"0001101", u"0100111", u"1110010"}, {1, u"0011001", u"0110011", u"1100110"},
    {2, u"0010011", u"0011011", u"1101100"}, {3, u"0111101", u"0100001", u"1000010"},
    {4, u"0100011", u"0011101", u"1011100"}, {5, u"0110001", u"0111001", u"1001110"},
    {6, u"0101111", u"0000101", u"1010000"}, {7, u"0111011", u"0010001", u"1000100"},
    {8, u"0110111", u"0001001", u"1001000"}, {9, u"0001011", u"0010111", u"1110100"},
};

// The three set columns are labels, not the encoded characters: control characters and function
// codes are spelled out, as in NUL or FNC1, and must match the drawer's spelling exactly.
struct Code128Row {
  int value;
  const char16_t* setA;
  const char16_t* setB;
  const char16_t* setC;
  const char* widths;  // bar, space, bar, space, bar, space (the stop adds a final bar)
};
// One value means different things in each set: 65 is SOH in A, the letter a in B and the digit
// pair 65 in C. From 103 on, the start and stop symbols carry the same label in all three columns.
constexpr Code128Row kCode128Published[] = {
    {0, u" ", u" ", u"00", "212222"},
    {1, u"!", u"!", u"01", "222122"},
    {2, u"\"", u"\"", u"02", "222221"},
    {3, u"#", u"#", u"03", "121223"},
    {4, u"$", u"$", u"04", "121322"},
    {5, u"%", u"%", u"05", "131222"},
    {6, u"&", u"&", u"06", "122213"},
    {7, u"'", u"'", u"07", "122312"},
    {8, u"(", u"(", u"08", "132212"},
    {9, u")", u")", u"09", "221213"},
    {10, u"*", u"*", u"10", "221312"},
    {11, u"+", u"+", u"11", "231212"},
    {12, u",", u",", u"12", "112232"},
    {13, u"-", u"-", u"13", "122132"},
    {14, u".", u".", u"14", "122231"},
    {15, u"/", u"/", u"15", "113222"},
    {16, u"0", u"0", u"16", "123122"},
    {17, u"1", u"1", u"17", "123221"},
    {18, u"2", u"2", u"18", "223211"},
    {19, u"3", u"3", u"19", "221132"},
    {20, u"4", u"4", u"20", "221231"},
    {21, u"5", u"5", u"21", "213212"},
    {22, u"6", u"6", u"22", "223112"},
    {23, u"7", u"7", u"23", "312131"},
    {24, u"8", u"8", u"24", "311222"},
    {25, u"9", u"9", u"25", "321122"},
    {26, u":", u":", u"26", "321221"},
    {27, u";", u";", u"27", "312212"},
    {28, u"<", u"<", u"28", "322112"},
    {29, u"=", u"=", u"29", "322211"},
    {30, u">", u">", u"30", "212123"},
    {31, u"?", u"?", u"31", "212321"},
    {32, u"@", u"@", u"32", "232121"},
    {33, u"A", u"A", u"33", "111323"},
    {34, u"B", u"B", u"34", "131123"},
    {35, u"C", u"C", u"35", "131321"},
    {36, u"D", u"D", u"36", "112313"},
    {37, u"E", u"E", u"37", "132113"},
    {38, u"F", u"F", u"38", "132311"},
    {39, u"G", u"G", u"39", "211313"},
    {40, u"H", u"H", u"40", "231113"},
    {41, u"I", u"I", u"41", "231311"},
    {42, u"J", u"J", u"42", "112133"},
    {43, u"K", u"K", u"43", "112331"},
    {44, u"L", u"L", u"44", "132131"},
    {45, u"M", u"M", u"45", "113123"},
    {46, u"N", u"N", u"46", "113321"},
    {47, u"O", u"O", u"47", "133121"},
    {48, u"P", u"P", u"48", "313121"},
    {49, u"Q", u"Q", u"49", "211331"},
    {50, u"R", u"R", u"50", "231131"},
    {51, u"S", u"S", u"51", "213113"},
    {52, u"T", u"T", u"52", "213311"},
    {53, u"U", u"U", u"53", "213131"},
    {54, u"V", u"V", u"54", "311123"},
    {55, u"W", u"W", u"55", "311321"},
    {56, u"X", u"X", u"56", "331121"},
    {57, u"Y", u"Y", u"57", "312113"},
    {58, u"Z", u"Z", u"58", "312311"},
    {59, u"[", u"[", u"59", "332111"},
    {60, u"\\", u"\\", u"60", "314111"},
    {61, u"]", u"]", u"61", "221411"},
    {62, u"^", u"^", u"62", "431111"},
    {63, u"_", u"_", u"63", "111224"},
    {64, u"NUL", u"`", u"64", "111422"},
    {65, u"SOH", u"a", u"65", "121124"},
    {66, u"STX", u"b", u"66", "121421"},
    {67, u"ETX", u"c", u"67", "141122"},
    {68, u"EOT", u"d", u"68", "141221"},
    {69, u"ENQ", u"e", u"69", "112214"},
    {70, u"ACK", u"f", u"70", "112412"},
    {71, u"BEL", u"g", u"71", "122114"},
    {72, u"BS", u"h", u"72", "122411"},
    {73, u"HT", u"i", u"73", "142112"},
    {74, u"LF", u"j", u"74", "142211"},
    {75, u"VT", u"k", u"75", "241211"},
    {76, u"FF", u"l", u"76", "221114"},
    {77, u"CR", u"m", u"77", "413111"},
    {78, u"SO", u"n", u"78", "241112"},
    {79, u"SI", u"o", u"79", "134111"},
    {80, u"DLE", u"p", u"80", "111242"},
    {81, u"DC1", u"q", u"81", "121142"},
    {82, u"DC2", u"r", u"82", "121241"},
    {83, u"DC3", u"s", u"83", "114212"},
    {84, u"DC4", u"t", u"84", "124112"},
    {85, u"NAK", u"u", u"85", "124211"},
    {86, u"SYN", u"v", u"86", "411212"},
    {87, u"ETB", u"w", u"87", "421112"},
    {88, u"CAN", u"x", u"88", "421211"},
    {89, u"EM", u"y", u"89", "212141"},
    {90, u"SUB", u"z", u"90", "214121"},
    {91, u"ESC", u"{", u"91", "412121"},
    {92, u"FS", u"|", u"92", "111143"},
    {93, u"GS", u"}", u"93", "111341"},
    {94, u"RS", u"~", u"94", "131141"},
    {95, u"US", u"DEL", u"95", "114113"},
    {96, u"FNC3", u"FNC3", u"96", "114311"},
    {97, u"FNC2", u"FNC2", u"97", "411113"},
    {98, u"SHIFT", u"SHIFT", u"98", "411311"},
    {99, u"CODEC", u"CODEC", u"99", "113141"},
    {100, u"CODEB", u"FNC4", u"CODEB", "114131"},
    {101, u"FNC4", u"CODEA", u"CODEA", "311141"},
    {102, u"FNC1", u"FNC1", u"FNC1", "411131"},
    {103, u"StartA", u"StartA", u"StartA", "211412"},
    {104, u"StartB", u"StartB", u"StartB", "211214"},
    {105, u"StartC", u"StartC", u"StartC", "211232"},
    {106, u"Stop", u"Stop", u"Stop", "2331112"},
};

TEST(BarcodeTablesTest, EanSetsMatchIso15420) {
  BarcodeDrawer drawer;
  for (const EanRow& row : kEanPublished) {
    SCOPED_TRACE(row.digit);
    EXPECT_EQ(drawer.EanSetA[row.digit], row.setA);
    EXPECT_EQ(drawer.EanSetB[row.digit], row.setB);
    EXPECT_EQ(drawer.EanSetC[row.digit], row.setC);
  }
  // The guard pattern is stored in pieces, so they are joined in order before the comparison: bar,
  // space, bar.
  EXPECT_EQ(drawer.GuardBars[0] + drawer.GuardBars[1] + drawer.GuardBars[2], u"101");
  WideText centre;
  // Joining every element lets the check hold however the five modules are split among them, while
  // an extra or missing element changes the result.
  for (const WideText& m : drawer.CentreBars) centre += m;
  EXPECT_EQ(centre, u"01010");
}

// Set C is the complement of set A and set B the mirror image of set C; each digit pattern has two
// bars and two spaces over 7 modules.
TEST(BarcodeTablesTest, EanSetsAreConsistent) {
  BarcodeDrawer drawer;
  for (int d = 0; d < 10; ++d) {
    // For digit 0, set A is 0001101, its complement 1110010 is set C, and that read backwards,
    // 0100111, is set B.
    WideText complement = drawer.EanSetA[d], mirror(drawer.EanSetC[d].rbegin(), drawer.EanSetC[d].rend());
    for (char16_t& c : complement) c = c == u'1' ? u'0' : u'1';
    EXPECT_EQ(drawer.EanSetC[d], complement) << d;
    EXPECT_EQ(drawer.EanSetB[d], mirror) << d;
    // A run begins wherever a module differs from the one before, so the changes plus one give the
    // number of runs: 0001101 changes three times, which makes 4. Counting set A is enough,
    // because complementing and mirroring keep the number of runs and the two checks above tie C
    // and B to A.
    int runs = 1;
    for (size_t i = 1; i < 7; ++i) runs += drawer.EanSetA[d][i] != drawer.EanSetA[d][i - 1];
    EXPECT_EQ(runs, 4) << d;
  }
}

TEST(BarcodeTablesTest, Code128TablesMatchIso15417) {
  BarcodeDrawer drawer;
  // Values run from 0 to 106. Without this count, a row dropped from the table above would
  // silently narrow the comparison.
  ASSERT_EQ(std::size(kCode128Published), 107u);
  for (const Code128Row& row : kCode128Published) {
    SCOPED_TRACE(row.value);
    EXPECT_EQ(drawer.Code128SetA[row.value], row.setA);
    EXPECT_EQ(drawer.Code128SetB[row.value], row.setB);
    EXPECT_EQ(drawer.Code128SetC[row.value], row.setC);
    EXPECT_EQ(drawer.Code128Widths[row.value], Wide(row.widths));
    // The value is stored as decimal text without padding, so value 5 is "5" here while its set C
    // label is "05".
    EXPECT_EQ(drawer.Code128Values[row.value], Wide(std::to_string(row.value)));
  }
}

// Every symbol character spans 11 modules in three bars and three spaces of 1 to 4 modules, its
// bars an even number of modules (the parity ISO/IEC 15417 relies on); all patterns differ.
TEST(BarcodeTablesTest, Code128WidthsAreWellFormed) {
  BarcodeDrawer drawer;
  // Kept across the whole loop, so that each pattern is compared with all those before it.
  std::set<WideText> seen;
  // Stops short of 106 because the stop symbol has seven elements and spans 2+3+3+1+1+1+2 = 13
  // modules, which would break the rules below.
  for (int v = 0; v < 106; ++v) {
    const WideText& w = drawer.Code128Widths[v];
    // Must end the test on failure, since the loop below reads positions 0 to 5 unconditionally.
    ASSERT_EQ(w.size(), 6u) << v;
    int modules = 0, bars = 0;
    for (size_t p = 0; p < 6; ++p) {
      int width = w[p] - u'0';
      EXPECT_TRUE(width >= 1 && width <= 4) << v;
      modules += width;
      // Elements alternate starting with a bar, so even positions are bars. For value 0, 212222
      // gives 2+1+2+2+2+2 = 11 modules, of which the bars take 2+2+2 = 6.
      if (p % 2 == 0) bars += width;
    }
    EXPECT_EQ(modules, 11) << v;
    EXPECT_EQ(bars % 2, 0) << v;
    // insert reports false when the pattern is already in the set, which reveals a duplicate.
    EXPECT_TRUE(seen.insert(w).second) << v;
  }
  EXPECT_EQ(drawer.Code128Widths[106], u"2331112");
}

}  // namespace
