#pragma once
#include <array>
#include <cstddef>
#include <string_view>

// Constant symbology data the barcode drawer copies into its members when it is built.
namespace barcode_tables {

// EAN number sets, ISO/IEC 15420 (7 modules per digit, "1" a bar module).
constexpr std::array<std::u16string_view, 10> EanSetA = {
    u"0001101", u"0011001", u"0010011", u"0111101", u"0100011",
    u"0110001", u"0101111", u"0111011", u"0110111", u"0001011"};
constexpr std::array<std::u16string_view, 10> EanSetB = {
    u"0100111", u"0110011", u"0011011", u"0100001", u"0011101",
    u"0111001", u"0000101", u"0010001", u"0001001", u"0010111"};
constexpr std::array<std::u16string_view, 10> EanSetC = {
    u"1110010", u"1100110", u"1101100", u"1000010", u"1011100",
    u"1001110", u"1010000", u"1000100", u"1001000", u"1110100"};
constexpr std::array<std::u16string_view, 3> GuardBars = {u"1", u"0", u"1"};
constexpr std::array<std::u16string_view, 5> CentreBars = {u"0", u"1", u"0", u"1", u"0"};

// Parity of d2 ... d7 chosen by the leading digit d1: 'L' set A, 'G' set B.
constexpr std::array<std::u16string_view, 10> EanParity = {
    u"LLLLLL", u"LLGLGG", u"LLGGLG", u"LLGGGL", u"LGLLGG",
    u"LGGLLG", u"LGGGLL", u"LGLGLG", u"LGLGGL", u"LGGLGL"};

constexpr size_t Code128Rows = 107;

// Bar and space widths of each Code 128 symbol character, bar first (ISO/IEC 15417, table 1).
constexpr std::array<std::u16string_view, Code128Rows> Code128Widths = {
    u"212222", u"222122", u"222221", u"121223", u"121322", u"131222", u"122213", u"122312",  // 0
    u"132212", u"221213", u"221312", u"231212", u"112232", u"122132", u"122231", u"113222",  // 8
    u"123122", u"123221", u"223211", u"221132", u"221231", u"213212", u"223112", u"312131",  // 16
    u"311222", u"321122", u"321221", u"312212", u"322112", u"322211", u"212123", u"212321",  // 24
    u"232121", u"111323", u"131123", u"131321", u"112313", u"132113", u"132311", u"211313",  // 32
    u"231113", u"231311", u"112133", u"112331", u"132131", u"113123", u"113321", u"133121",  // 40
    u"313121", u"211331", u"231131", u"213113", u"213311", u"213131", u"311123", u"311321",  // 48
    u"331121", u"312113", u"312311", u"332111", u"314111", u"221411", u"431111", u"111224",  // 56
    u"111422", u"121124", u"121421", u"141122", u"141221", u"112214", u"112412", u"122114",  // 64
    u"122411", u"142112", u"142211", u"241211", u"221114", u"413111", u"241112", u"134111",  // 72
    u"111242", u"121142", u"121241", u"114212", u"124112", u"124211", u"411212", u"421112",  // 80
    u"421211", u"212141", u"214121", u"412121", u"111143", u"111341", u"131141", u"114113",  // 88
    u"114311", u"411113", u"411311", u"113141", u"114131", u"311141", u"411131", u"211412",  // 96
    u"211214", u"211232", u"2331112"};                                                        // 104

// Named rows: set A 64 ... 106 (control characters by name, then the special characters).
constexpr std::array<std::u16string_view, 43> Code128NamesA = {
    u"NUL", u"SOH", u"STX", u"ETX", u"EOT", u"ENQ", u"ACK", u"BEL", u"BS", u"HT", u"LF",
    u"VT", u"FF", u"CR", u"SO", u"SI", u"DLE", u"DC1", u"DC2", u"DC3", u"DC4", u"NAK",
    u"SYN", u"ETB", u"CAN", u"EM", u"SUB", u"ESC", u"FS", u"GS", u"RS", u"US",
    u"FNC3", u"FNC2", u"SHIFT", u"CODEC", u"CODEB", u"FNC4", u"FNC1", u"StartA", u"StartB",
    u"StartC", u"Stop"};
// Set B 95 ... 106.
constexpr std::array<std::u16string_view, 12> Code128NamesB = {
    u"DEL", u"FNC3", u"FNC2", u"SHIFT", u"CODEC", u"FNC4", u"CODEA", u"FNC1",
    u"StartA", u"StartB", u"StartC", u"Stop"};
// Set C 100 ... 106.
constexpr std::array<std::u16string_view, 7> Code128NamesC = {
    u"CODEB", u"CODEA", u"FNC1", u"StartA", u"StartB", u"StartC", u"Stop"};

static_assert(64 + Code128NamesA.size() == Code128Rows);
static_assert(95 + Code128NamesB.size() == Code128Rows);
static_assert(100 + Code128NamesC.size() == Code128Rows);

// Per code set: start value, characters per symbol character and the constant that fixes the
// symbol's overall width. The start and stop characters' widths are rows of the width table.
struct Code128Set {
  int startValue;
  int charsPerSymbol;
  int widthConstant;
  constexpr std::u16string_view StartWidths() const { return Code128Widths[startValue]; }
};
constexpr std::array<Code128Set, 3> Code128Sets = {{
    {103, 1, 334},  // StartA
    {104, 1, 334},  // StartB
    {105, 2, 207},  // StartC
}};
constexpr int Code128StopValue = 106;
constexpr std::u16string_view Code128StopWidths = Code128Widths[Code128StopValue];
static_assert(Code128NamesA[Code128StopValue - 64] == u"Stop");
static_assert(Code128NamesA[103 - 64] == u"StartA" && Code128NamesA[104 - 64] == u"StartB" &&
              Code128NamesA[105 - 64] == u"StartC");

}  // namespace barcode_tables
