/*
 * Checks the conversion between GUIDs and their braced text. A table covers accepted and rejected
 * spellings, and a round trip covers digit case, zero padding and byte order.
 */
#include <gtest/gtest.h>
#include "platform/com/Guid.h"

namespace {

constexpr GUID ReportClass = MakeGuid(0xF9364159, 0x6AED, 0x4F9C, 0x8BAF, 0xD7C7ED6160A8);

struct GuidTextCase {
  std::u16string_view text;
  bool reads;
};

// The accepted rows differ only in letter case. Each rejected row other than the empty one changes
// one detail of the valid text; the sign and the leading space are there because common number
// parsers accept both.
constexpr GuidTextCase GuidTextCases[] = {
    {u"{F9364159-6AED-4F9C-8BAF-D7C7ED6160A8}", true},
    {u"{f9364159-6aed-4f9c-8baf-d7c7ed6160a8}", true},
    {u"{F9364159-6aed-4F9C-8baf-D7C7ED6160A8}", true},
    {u"F9364159-6AED-4F9C-8BAF-D7C7ED6160A8", false},     // no braces
    {u"{F9364159-6AED-4F9C-8BAF-D7C7ED6160A}", false},    // one digit short
    {u"{F9364159-6AED-4F9C-8BAF-D7C7ED6160A80}", false},  // one digit more
    {u"{F9364159-6AED-4F9C-8BAF-D7C7ED6160AG}", false},   // not a hex digit
    {u"{F9364159-6AED-4F9C8-BAF-D7C7ED6160A8}", false},   // hyphen moved
    {u"{F9364159 6AED-4F9C-8BAF-D7C7ED6160A8}", false},
    {u"{+9364159-6AED-4F9C-8BAF-D7C7ED6160A8}", false},
    {u" {F9364159-6AED-4F9C-8BAF-D7C7ED6160A8}", false},
    {u"", false},
};

TEST(GuidText, ReadsBracedFormOfEitherCaseAndRejectsEverythingElse) {
  for (const GuidTextCase& c : GuidTextCases) {
    // Narrowing each character is lossless because the table holds only ASCII.
    SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
    // Nonzero in every group, so a partial write by a failed read would show.
    GUID read = MakeGuid(1, 2, 3, 4, 5);
    const GUID before = read;
    ASSERT_EQ(GuidFromText(c.text, read), c.reads);
    if (c.reads)
      EXPECT_EQ(read, ReportClass);
    else
      EXPECT_EQ(read, before) << "a failed read leaves the out-value unchanged";
  }
}

TEST(GuidText, PrintsUpperCaseAndRoundTrips) {
  EXPECT_EQ(GuidToText(ReportClass), u"{F9364159-6AED-4F9C-8BAF-D7C7ED6160A8}");
  EXPECT_EQ(GuidToText(GUID_NULL), u"{00000000-0000-0000-0000-000000000000}");
  // Values with leading zeros and full groups catch lost padding. The fourth group 00FF fills
  // Data4[0] and Data4[1], and the twelve digits FF00000000FF fill Data4[2] to Data4[7], highest
  // byte first.
  constexpr GUID Extremes = MakeGuid(0xFFFFFFFF, 0x0001, 0xFFFF, 0x00FF, 0xFF00000000FF);
  GUID read;
  ASSERT_TRUE(GuidFromText(GuidToText(Extremes), read));
  EXPECT_EQ(read, Extremes);
  EXPECT_EQ(read.Data4[0], 0x00);
  EXPECT_EQ(read.Data4[1], 0xFF);
  EXPECT_EQ(read.Data4[2], 0xFF);
  EXPECT_EQ(read.Data4[7], 0xFF);
}

}  // namespace
