/*
 * Draws codes, saves them in a temporary folder and has outside reader programs read them back,
 * comparing the result with the text. The main cases cross versions 1 to 10 with no logo, a square
 * one and a round one. Each of their texts fills its version, so the logo hides modules of a code
 * with no spare capacity.
 */
#include <gtest/gtest.h>
#include <string>
#include "QrTestSupport.h"
#include "platform/base/TextCodec.h"
#include "rendering/QrCodeGenerator.h"
#include "rendering/QrModuleMatrix.h"

namespace {
using namespace qrtest;

// Level H byte capacities of versions 1 to 10 (ISO/IEC 18004, table 7): a text of that many
// lower-case letters fills its version exactly.
constexpr std::array<int, 10> byteCapacity{7, 14, 24, 34, 44, 58, 64, 84, 98, 119};

std::u16string TextOfVersion(int version) {
  std::u16string text;
  // Steps of 7 through 26 letters visit them all before repeating, since the two numbers share no
  // factor; version 1 gives "ahovcjq". The version indexes the table, so it must be from 1 to 10.
  for (int i = 0; i < byteCapacity[version - 1]; ++i) text += static_cast<char16_t>(u'a' + (i * 7) % 26);
  return text;
}

struct ScanCase {
  int version;
  const char* logo;  // fixture file, or nullptr for none
  int32_t round;
};

std::string CaseName(const testing::TestParamInfo<ScanCase>& info) {
  const char* shape = !info.param.logo ? "NoLogo" : info.param.round ? "RoundLogo" : "SquareLogo";
  return "Version" + std::to_string(info.param.version) + shape;
}

std::vector<ScanCase> ScanCases() {
  std::vector<ScanCase> cases;
  for (int version = 1; version <= 10; ++version) {
    cases.push_back({version, nullptr, 0});
    cases.push_back({version, "qr-logo.png", 0});
    cases.push_back({version, "qr-logo.png", 1});
  }
  return cases;
}

class QrCodeScan : public testing::TestWithParam<ScanCase> {};

// Both readers must read every code, with or without its logo: level H restores the hidden modules.
TEST_P(QrCodeScan, ReadsBackAsItsText) {
  const ScanCase& c = GetParam();
  const std::u16string text = TextOfVersion(c.version);
  // Stops the case if the text landed in another version, since the width check below and the
  // case's name rely on it.
  ASSERT_EQ(EncodeQrModules(text, 0).Version(), c.version);
  const ByteBlock logo = c.logo ? ReadFile(std::string(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/") + c.logo)
                                : ByteBlock{};
  QrCodeGenerator generator;
  const ByteBlock made = generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, logo, c.round, 1, 50.0, 50.0);
  ASSERT_EQ(ReadBmp24(made).Width(), 6 * (17 + 4 * c.version));
  // The folder is deleted when this goes out of scope, so it must outlive both scans.
  TempFolder work;
  const auto file = work.Path() / "code.bmp";
  WriteFile(file, made);
  EXPECT_EQ(ScanWithZbar(file), ToUtf8(text));
  EXPECT_EQ(ScanWithZxing(file), ToUtf8(text));
}

INSTANTIATE_TEST_SUITE_P(QrVersions, QrCodeScan, testing::ValuesIn(ScanCases()), CaseName);

TEST(QrCodeScan, ChineseTextReadsBackAsItsUtf8Bytes) {
  // Seven characters of three UTF-8 bytes each make 21 bytes, within the 24 that version 3 holds.
  const std::u16string text = u"二维码生成测试";
  QrCodeGenerator generator;
  const ByteBlock logo = ReadFile(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/qr-logo.png");
  TempFolder work;
  const auto file = work.Path() / "code.bmp";
  WriteFile(file, generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, logo, 1, 1, 50.0, 50.0));
  EXPECT_EQ(ScanWithZxing(file), ToUtf8(text));
}

}  // namespace
