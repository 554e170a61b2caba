#include "rendering/QrModuleMatrix.h"
#include <gtest/gtest.h>
#include <string>

namespace {

struct VersionCase {
  const char* name;
  std::u16string text;
  int smallestVersion;
  int expectedVersion;
};

// Level H capacities (ISO/IEC 18004, table 7): version 1 holds 17 digits, 10 alphanumeric
// characters or 7 bytes; version 2 holds 14 bytes.
const VersionCase versionCases[] = {
    {"OneByte", u"A", 0, 1},
    {"SevenBytesFitVersion1", u"abcdefg", 0, 1},
    {"EightBytesNeedVersion2", u"abcdefgh", 0, 2},
    // The 8-bit hint still gives digits their numeric segment: 17 digits as bytes would need version 3.
    {"SeventeenDigitsFitVersion1", u"12345678901234567", 0, 1},
    {"UpperCaseRunsAreAlphanumeric", u"ABCDEFGHIJ", 0, 1},
    // Case-sensitive: lower-case letters are bytes, so ten of them do not fit version 1.
    {"LowerCaseIsBytes", u"abcdefghij", 0, 2},
    {"SmallestVersionIsKept", u"A", 5, 5},
    {"LargerVersionWhenDataDoNotFit", u"abcdefghijklmnopqrst", 1, 3},
    // Chinese characters go as their UTF-8 bytes: two characters are six bytes.
    {"ChineseAsUtf8Bytes", u"二维", 0, 1},
    {"ThreeChineseCharactersNeedVersion2", u"二维码", 0, 2},
    {"LargestVersion", std::u16string(1273, u'a'), 0, 40},
};

class QrModuleVersion : public testing::TestWithParam<VersionCase> {};

TEST_P(QrModuleVersion, TakesTheSmallestVersionThatHoldsTheData) {
  const VersionCase& c = GetParam();
  const QrModuleMatrix modules = EncodeQrModules(c.text, c.smallestVersion);
  ASSERT_FALSE(modules.IsEmpty());
  EXPECT_EQ(modules.Version(), c.expectedVersion);
  EXPECT_EQ(modules.Width(), 17 + 4 * c.expectedVersion);
}

INSTANTIATE_TEST_SUITE_P(QrTexts, QrModuleVersion, testing::ValuesIn(versionCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct EmptyCase {
  const char* name;
  std::u16string text;
  int smallestVersion;
};

const EmptyCase emptyCases[] = {
    {"EmptyText", u"", 0},
    {"MoreThanVersion40Holds", std::u16string(1274, u'a'), 0},
    {"NegativeVersion", u"A", -1},
    {"VersionAbove40", u"A", 41},
};

class QrModuleEmpty : public testing::TestWithParam<EmptyCase> {};

TEST_P(QrModuleEmpty, GivesNoSymbol) {
  const EmptyCase& c = GetParam();
  const QrModuleMatrix modules = EncodeQrModules(c.text, c.smallestVersion);
  EXPECT_TRUE(modules.IsEmpty());
  EXPECT_EQ(modules.Width(), 0);
}

INSTANTIATE_TEST_SUITE_P(QrTexts, QrModuleEmpty, testing::ValuesIn(emptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QrModuleMatrix, RowZeroIsTheTopRow) {
  const QrModuleMatrix modules = EncodeQrModules(u"A", 0);
  ASSERT_EQ(modules.Width(), 21);
  const int last = modules.Width() - 1;
  // The outer ring of each 7 x 7 finder pattern is dark, the ring inside it light.
  for (int i = 0; i < 7; ++i) {
    EXPECT_TRUE(modules.IsDark(0, i) && modules.IsDark(i, 0) && modules.IsDark(6, i)) << i;
    EXPECT_TRUE(modules.IsDark(0, last - i) && modules.IsDark(last - i, 0)) << i;
  }
  EXPECT_FALSE(modules.IsDark(1, 1));
  EXPECT_FALSE(modules.IsDark(1, last - 1));
  EXPECT_FALSE(modules.IsDark(last - 1, 1));
}

}  // namespace
