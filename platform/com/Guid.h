#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// A 128-bit interface or class identifier, written as "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
struct GUID {
  uint32_t Data1 = 0;
  uint16_t Data2 = 0;
  uint16_t Data3 = 0;
  uint8_t Data4[8] = {};

  friend constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
      if (a.Data4[i] != b.Data4[i]) return false;
    return true;
  }
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;

constexpr GUID MakeGuid(uint32_t d1, uint16_t d2, uint16_t d3, uint16_t d4hi, uint64_t d4lo) {
  GUID g{d1, d2, d3, {}};
  g.Data4[0] = static_cast<uint8_t>(d4hi >> 8);
  g.Data4[1] = static_cast<uint8_t>(d4hi);
  for (int i = 0; i < 6; ++i) g.Data4[2 + i] = static_cast<uint8_t>(d4lo >> (8 * (5 - i)));
  return g;
}

// Parses the braced text form (hex digits of either case); false leaves out unchanged.
bool GuidFromText(std::u16string_view text, GUID& out);
// The braced text form in upper case.
std::u16string GuidToText(const GUID& guid);

inline constexpr GUID GUID_NULL{};
