/*
 * Checks the memory layout of BSTR strings, their null and zero-filled forms, and the refusal of
 * lengths too large to store.
 */
#include <gtest/gtest.h>
#include <cstring>
#include "platform/com/Bstr.h"

namespace {

// Reads the four bytes just before the text, where the byte length lies, without going through
// SysStringByteLen. The text must not be null.
uint32_t StoredPrefix(BSTR text) {
  uint32_t bytes = 0;
  std::memcpy(&bytes, reinterpret_cast<const char*>(text) - sizeof bytes, sizeof bytes);
  return bytes;
}

TEST(Bstr, StoresByteLengthBeforeTheTextAndAZeroAfterIt) {
  struct Case {
    std::u16string_view text;
  };
  // The last case holds three units with a zero in the middle, so its prefix must be 6; measuring
  // up to the first zero would give 2.
  constexpr Case Cases[] = {{u""}, {u"A"}, {u"条码报表"}, {std::u16string_view(u"a\0b", 3)}};
  for (const Case& c : Cases) {
    BSTR b = BstrFromText(c.text);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(StoredPrefix(b), c.text.size() * 2);
    EXPECT_EQ(SysStringLen(b), c.text.size());
    EXPECT_EQ(SysStringByteLen(b), c.text.size() * 2);
    EXPECT_EQ(b[c.text.size()], u'\0');
    EXPECT_EQ(BstrToText(b), c.text) << "embedded zeros are kept";
    SysFreeString(b);
  }
}

TEST(Bstr, NullAndZeroFilledForms) {
  EXPECT_EQ(SysAllocString(nullptr), nullptr);
  EXPECT_EQ(SysStringLen(nullptr), 0u);
  EXPECT_EQ(BstrToText(nullptr), u"");
  SysFreeString(nullptr);

  BSTR zeroed = SysAllocStringLen(nullptr, 3);
  ASSERT_NE(zeroed, nullptr);
  EXPECT_EQ(SysStringLen(zeroed), 3u);
  EXPECT_EQ(BstrToText(zeroed), std::u16string(3, u'\0'));
  SysFreeString(zeroed);

  BSTR copied = SysAllocString(u"Doradav2");
  EXPECT_EQ(BstrToText(copied), u"Doradav2");
  SysFreeString(copied);
}

TEST(Bstr, RefusesLengthsThatWouldWrapAround) {
  EXPECT_EQ(SysAllocStringLen(nullptr, 0xFFFFFFFFu), nullptr);
  // Doubled, this is 0xFFFFFFFE bytes, which still fits 32 bits; adding the prefix and the final
  // zero would wrap.
  EXPECT_EQ(SysAllocStringLen(nullptr, 0x7FFFFFFFu), nullptr);
}

}  // namespace
