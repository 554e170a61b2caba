#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include "platform/base/BasicTypes.h"

// Conversions between UTF-16, UTF-8 and the ANSI code page. Invalid input never fails: an invalid
// sequence becomes U+FFFD when decoding and "?" when encoding into the code page.
std::string ToUtf8(std::u16string_view text);
WideText FromUtf8(std::string_view bytes);
std::string ToAnsi(std::u16string_view text);
WideText FromAnsi(std::string_view bytes);

// The ANSI code page is a process setting (default 936, through iconv's CP936).
void SetAnsiCodePage(int codePage);
int AnsiCodePage();

// Decimal conversions in the manner of the C runtime's _wtoi and _wtof: leading white space, an
// optional sign, then digits (and for WtoF a fraction and exponent); anything else gives 0.
int32_t WtoI(std::u16string_view text);
double WtoF(std::u16string_view text);

// Short ASCII literal helper for tests and tables: u"..." is preferred where possible.
WideText WideFromAscii(std::string_view ascii);
