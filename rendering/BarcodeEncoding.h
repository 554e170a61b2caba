#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include "platform/base/BasicTypes.h"

// The symbology rules of the barcode drawer, over the tables the drawer holds. Patterns are texts:
// EAN-13 modules as "0"/"1", Code 128 modules as "b" (bar) and "w" (space).
namespace barcode_encoding {

using Rows = std::span<const WideText>;

// ISO/IEC 15420 check digit of 12 characters; a non-digit counts as 0.
int32_t Ean13CheckDigit(std::u16string_view code);
// d2 ... d7 in sets A/B by the parity d1 chooses (42 modules).
WideText Ean13LeftHalf(std::u16string_view code, Rows setA, Rows setB);
// d8 ... d12 in set C (35 modules).
WideText Ean13RightHalf(std::u16string_view code, Rows setC);
// The digit value of a character, 0 for anything but "0" ... "9".
int DigitValue(char16_t c);
// The message for a value that is no EAN-13 number: fewer than 12 or more than 13 characters, a
// non-digit among the first 12, or a 13th character that is not their check digit. An empty view
// when the value can be drawn.
std::u16string_view Ean13CheckMessage(std::u16string_view code);

// Full-width forms U+FF01 ... U+FF5E and the ideographic space folded to ASCII.
WideText FoldFullWidth(std::u16string_view text);
// A Code 128 code set; its value is the code set's number at the drawer's interface and its row
// in the code set table.
enum class CodeSet { A = 0, B = 1, C = 2 };
// The code set a number names: 0 set A, 2 set C, anything else set B.
CodeSet NormalisedCodeSet(int32_t codeSet);
// The code set's row of barcode_tables::Code128Sets.
constexpr size_t SetRow(CodeSet set) { return static_cast<size_t>(set); }
// The message for a text the code set cannot hold, or an empty view when it can.
std::u16string_view Code128CheckMessage(std::u16string_view text, int32_t codeSet);
// Start, data, check and stop widths of the text in one code set, expanded to modules.
WideText EncodeCode128(std::u16string_view text, int32_t codeSet, Rows setRows, Rows widths);
// The check value a text gives in one code set (sum of the start value and j x value, mod 103).
int32_t Code128CheckValue(std::u16string_view text, int32_t codeSet, Rows setRows);

}  // namespace barcode_encoding
