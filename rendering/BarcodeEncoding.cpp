/*
 * Checks barcode texts and turns them into module patterns for EAN-13 and Code 128, leaving the
 * drawing to the caller. The check functions return an empty view for an acceptable text and a
 * message otherwise; they have to run first, because the encoders report no errors themselves.
 * Symbol and width rows are passed in by the caller, while parity, start and stop patterns come
 * from the shared tables.
 */
#include "rendering/BarcodeEncoding.h"
#include "rendering/BarcodeTables.h"

namespace barcode_encoding {
namespace {

constexpr std::u16string_view MessageTooShort = u"内容不足12位！";
constexpr std::u16string_view MessageTooLong = u"内容超过13位！";
constexpr std::u16string_view MessageNotAllDigits = u"前12位必须为数字！";
constexpr std::u16string_view MessageWrongCheckDigit = u"校验位不正确！";
constexpr std::u16string_view MessageSetA = u"超出code128A 编码范围";
constexpr std::u16string_view MessageSetB = u"超出 code128B 编码范围";
constexpr std::u16string_view MessageNotDigits = u"code128C 格式必须为纯数字";
constexpr std::u16string_view MessageOddLength = u"code128C格式，长度必须是偶数";

// Both bounds are inclusive, and an empty text passes.
bool AllWithin(std::u16string_view text, char16_t low, char16_t high) {
  for (char16_t c : text)
    if (c < low || c > high) return false;
  return true;
}

// The first row, from value 0 upwards, whose text equals the symbol text; -1 when none does.
int FindRow(std::u16string_view symbol, Rows setRows) {
  for (size_t t = 0; t < setRows.size(); ++t)
    if (setRows[t] == symbol) return static_cast<int>(t);
  return -1;
}

// Appends one module per unit of each width digit: even positions bars, odd positions spaces.
void ExpandWidths(std::u16string_view widths, WideText& modules) {
  // The widths "212" append "bbwbb".
  for (size_t p = 0; p < widths.size(); ++p) {
    int count = DigitValue(widths[p]);
    modules.append(static_cast<size_t>(count), p % 2 == 0 ? u'b' : u'w');
  }
}

}  // namespace

// A non-digit counts as 0, which keeps table indexes taken from the result within 0 to 9.
int DigitValue(char16_t c) { return c >= u'0' && c <= u'9' ? c - u'0' : 0; }

int32_t Ean13CheckDigit(std::u16string_view code) {
  int sum = 0;
  // Weights alternate 1, 3 from the first digit: 123456789012 sums to 26 + 3 * 22 = 92, so the
  // check digit is 8.
  for (size_t i = 0; i < 12 && i < code.size(); ++i)
    sum += DigitValue(code[i]) * (i % 2 == 0 ? 1 : 3);
  int last = sum % 10;
  return last == 0 ? 0 : 10 - last;
}

std::u16string_view Ean13CheckMessage(std::u16string_view code) {
  if (code.size() < 12) return MessageTooShort;
  // Cut to 12, a longer value would print a number that is in no record.
  if (code.size() > 13) return MessageTooLong;
  if (!AllWithin(code.substr(0, 12), u'0', u'9')) return MessageNotAllDigits;
  // Runs after the digit test, since the calculation would silently take a non-digit as 0. Twelve
  // characters pass without a check digit.
  if (code.size() > 12 && code[12] != u'0' + Ean13CheckDigit(code)) return MessageWrongCheckDigit;
  return {};
}

WideText Ean13LeftHalf(std::u16string_view code, Rows setA, Rows setB) {
  // The first digit gets no modules of its own; it selects which of the next six digits use set A
  // and which set B.
  std::u16string_view parity = barcode_tables::EanParity[DigitValue(code.empty() ? u'0' : code[0])];
  WideText pattern;
  for (size_t i = 1; i <= 6 && i < code.size(); ++i) {
    int digit = DigitValue(code[i]);
    pattern += parity[i - 1] == u'L' ? setA[digit] : setB[digit];
  }
  return pattern;
}

WideText Ean13RightHalf(std::u16string_view code, Rows setC) {
  WideText pattern;
  // Covers five digits only; PaintEan13 appends the check digit's pattern from set C.
  for (size_t i = 7; i < 12 && i < code.size(); ++i) pattern += setC[DigitValue(code[i])];
  return pattern;
}

// Full-width forms lie at a constant distance from ASCII, so U+FF21 becomes 0x41, "A"; the
// ideographic space lies outside that block and needs its own case.
WideText FoldFullWidth(std::u16string_view text) {
  WideText folded(text);
  for (char16_t& c : folded) {
    if (c == u'\u3000')
      c = u' ';
    else if (c >= u'\uFF01' && c <= u'\uFF5E')
      c = static_cast<char16_t>(c - 0xFF01 + 0x21);
  }
  return folded;
}

// SetRow indexes the table, so reordering its rows without the enum stops the build here.
static_assert(barcode_tables::Code128Sets[SetRow(CodeSet::A)].startValue == 103 &&
              barcode_tables::Code128Sets[SetRow(CodeSet::B)].startValue == 104 &&
              barcode_tables::Code128Sets[SetRow(CodeSet::C)].startValue == 105);

CodeSet NormalisedCodeSet(int32_t codeSet) {
  return codeSet == 0 ? CodeSet::A : codeSet == 2 ? CodeSet::C : CodeSet::B;
}

std::u16string_view Code128CheckMessage(std::u16string_view text, int32_t codeSet) {
  switch (NormalisedCodeSet(codeSet)) {
    case CodeSet::A:
      return AllWithin(text, u'\u0020', u'\u005F') ? std::u16string_view{} : MessageSetA;
    case CodeSet::C:
      // Only set C refuses an empty text; A and B accept it.
      if (text.empty() || !AllWithin(text, u'0', u'9')) return MessageNotDigits;
      return text.size() % 2 == 0 ? std::u16string_view{} : MessageOddLength;
    case CodeSet::B:
      break;
  }
  return AllWithin(text, u'\u0020', u'\u007E') ? std::u16string_view{} : MessageSetB;
}

namespace {

// Walks the symbol characters of the text, calling visit(row) for each one found in the set, and
// returns the check value.
template <typename Visit>
int32_t WalkSymbols(std::u16string_view text, int32_t codeSet, Rows setRows, Visit visit) {
  const auto& set = barcode_tables::Code128Sets[SetRow(NormalisedCodeSet(codeSet))];
  const size_t k = static_cast<size_t>(set.charsPerSymbol);
  // Integer division drops a trailing character that does not fill a symbol.
  const size_t n = text.size() / k;
  // The start value enters unweighted, then each symbol is weighted by its 1-based position. In
  // set C "1234" gives 105 + 1 * 12 + 2 * 34 = 185, and 185 % 103 = 82.
  int64_t sum = set.startValue;
  for (size_t j = 1; j <= n; ++j) {
    int t = FindRow(text.substr((j - 1) * k, k), setRows);
    if (t < 0) continue;
    visit(t);
    sum += static_cast<int64_t>(j) * t;
  }
  return static_cast<int32_t>(sum % 103);
}

}  // namespace

int32_t Code128CheckValue(std::u16string_view text, int32_t codeSet, Rows setRows) {
  return WalkSymbols(text, codeSet, setRows, [](int) {});
}

WideText EncodeCode128(std::u16string_view text, int32_t codeSet, Rows setRows, Rows widths) {
  const auto& set = barcode_tables::Code128Sets[SetRow(NormalisedCodeSet(codeSet))];
  WideText modules;
  // Room for 11 modules per symbol, including start and check, plus 13 for the stop; set C needs
  // less, as two digits share a symbol.
  modules.reserve(11 * (text.size() + 2) + 13);
  ExpandWidths(set.StartWidths(), modules);
  // One walk both appends the data symbols and yields the check value, which must follow them and
  // precede the stop.
  int32_t check = WalkSymbols(text, codeSet, setRows, [&](int t) { ExpandWidths(widths[t], modules); });
  ExpandWidths(widths[check], modules);
  ExpandWidths(barcode_tables::Code128StopWidths, modules);
  return modules;
}

}  // namespace barcode_encoding
