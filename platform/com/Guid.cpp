/*
 * Converts identifiers between GUID values and their braced text. Parsing checks length and
 * punctuation first and then reads five hex groups at fixed offsets; formatting writes the same
 * layout, so the output of GuidToText parses back to an equal GUID.
 */
#include "platform/com/Guid.h"
#include <array>

namespace {

// Offsets of the hyphens in "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
constexpr std::array<size_t, 4> HyphenAt = {9, 14, 19, 24};
constexpr size_t BracedLength = 38;

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// Reads `digits` hex digits from `at`; false on a non-hex character.
bool ReadHex(std::u16string_view text, size_t at, size_t digits, uint64_t& value) {
  value = 0;
  for (size_t i = 0; i < digits; ++i) {
    const int v = HexValue(text[at + i]);
    if (v < 0) return false;
    // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 1 * 16 + 15 = 31.
    value = (value << 4) | static_cast<uint64_t>(v);
  }
  return true;
}

bool HasBracedShape(std::u16string_view text) {
  // The length test comes first: it keeps front(), back() and the fixed offsets used here and in
  // GuidFromText inside the text.
  if (text.size() != BracedLength || text.front() != u'{' || text.back() != u'}') return false;
  for (size_t at : HyphenAt)
    if (text[at] != u'-') return false;
  return true;
}

void AppendHex(std::u16string& out, uint64_t value, int digits) {
  static constexpr char16_t Digits[] = u"0123456789ABCDEF";
  // Writes the highest digit first and keeps leading zeros: 0x2A in 4 digits gives "002A".
  for (int i = digits - 1; i >= 0; --i) out += Digits[(value >> (4 * i)) & 0xF];
}

}  // namespace

bool GuidFromText(std::u16string_view text, GUID& out) {
  if (!HasBracedShape(text)) return false;
  uint64_t d1 = 0, d2 = 0, d3 = 0, d4hi = 0, d4lo = 0;
  if (!ReadHex(text, 1, 8, d1) || !ReadHex(text, 10, 4, d2) || !ReadHex(text, 15, 4, d3) ||
      !ReadHex(text, 20, 4, d4hi) || !ReadHex(text, 25, 12, d4lo))
    return false;
  out = MakeGuid(static_cast<uint32_t>(d1), static_cast<uint16_t>(d2), static_cast<uint16_t>(d3),
                 static_cast<uint16_t>(d4hi), d4lo);
  return true;
}

std::u16string GuidToText(const GUID& guid) {
  std::u16string out;
  out.reserve(BracedLength);
  out += u'{';
  AppendHex(out, guid.Data1, 8);
  out += u'-';
  AppendHex(out, guid.Data2, 4);
  out += u'-';
  AppendHex(out, guid.Data3, 4);
  out += u'-';
  for (int i = 0; i < 8; ++i) {
    // The first two bytes of Data4 form the fourth group, the other six the last one.
    if (i == 2) out += u'-';
    AppendHex(out, guid.Data4[i], 2);
  }
  out += u'}';
  return out;
}
