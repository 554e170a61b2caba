#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Length-prefixed UTF-16 texts owned by whoever receives them. The 32-bit byte length stands just
// before the first character, and a terminating zero follows the last.
using OLECHAR = char16_t;
using BSTR = OLECHAR*;

BSTR SysAllocString(const OLECHAR* text);              // null text gives null
BSTR SysAllocStringLen(const OLECHAR* text, uint32_t length);  // null text: zero-filled
void SysFreeString(BSTR text);                         // null is allowed
uint32_t SysStringLen(BSTR text);                      // in characters; null gives 0
uint32_t SysStringByteLen(BSTR text);

BSTR BstrFromText(std::u16string_view text);           // empty text gives an empty, non-null BSTR
std::u16string BstrToText(BSTR text);                  // null gives empty
