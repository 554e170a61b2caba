/*
 * Checks the embedded resources byte by byte or by their key fields: the icon, the report
 * template, the support picture and the manifest. Sizes are asserted before fixed offsets are
 * read, so a short resource fails the test instead of being read past its end. A lookup that finds
 * nothing has to give an empty result.
 */
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "resources/EmbeddedResources.h"

namespace {

// Reads little endian, without a bounds check. The top byte is widened to unsigned first, since
// 0x80 or more shifted by 24 would reach an int's sign bit.
uint32_t U32(std::span<const uint8_t> b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
}
uint16_t U16(std::span<const uint8_t> b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

// The icon file's layout is what the host's toolbar and the window expect of an ICO with one
// 385 x 385 palette image (ICONDIR, ICONDIRENTRY, then a DIB with colour bits and the AND mask).
TEST(EmbeddedResources, IconFileLayout) {
  const auto ico = FindEmbeddedResource(ResourceKind::RcData, ResourceId::IconFile);
  ASSERT_EQ(ico.size(), 170486u);
  EXPECT_EQ(U16(ico, 0), 0);
  EXPECT_EQ(U16(ico, 2), 1);
  EXPECT_EQ(U16(ico, 4), 1);
  // The directory entry has one byte for each side, so 385 is stored as its low byte: 385 - 256 =
  // 129.
  EXPECT_EQ(ico[6], 129);
  EXPECT_EQ(ico[7], 129);
  EXPECT_EQ(ico[8], 0);
  EXPECT_EQ(U16(ico, 10), 0);
  EXPECT_EQ(U16(ico, 12), 0);
  // Header 40, palette 256 * 4 = 1024, colour rows padded to 388 * 385 = 149380 and mask rows of
  // 52 * 385 = 20020 add up to 170464. With the 22 bytes before them that is the whole file.
  EXPECT_EQ(U32(ico, 14), 170464u);
  EXPECT_EQ(U32(ico, 18), 22u);
  EXPECT_EQ(U32(ico, 22), 40u);
  EXPECT_EQ(U32(ico, 26), 385u);
  // The DIB height counts the colour rows and the mask rows together: 2 * 385.
  EXPECT_EQ(U32(ico, 30), 770u);
  EXPECT_EQ(U16(ico, 34), 1);
  EXPECT_EQ(U16(ico, 36), 8);
  EXPECT_EQ(U32(ico, 38), 0u);
  const auto group = FindEmbeddedResource(ResourceKind::GroupIcon, ResourceId::ProductIcon);
  ASSERT_EQ(group.size(), ico.size());
  EXPECT_EQ(std::memcmp(group.data(), ico.data(), ico.size()), 0);
}

TEST(EmbeddedResources, ReportTemplateBytes) {
  const std::string expected =
      "\xEF\xBB\xBF{\r\n\t\"Version\":\"6.8.9.1\",\r\n\t\"Font\":{\r\n\t\t\"Name\":\"微软雅黑\",\r\n"
      "\t\t\"Size\":120000,\r\n\t\t\"Weight\":400,\r\n\t\t\"Charset\":134\r\n\t},\r\n"
      "\t\"Printer\":{\r\n\t}\r\n}";
  const auto grf = FindEmbeddedResource(ResourceKind::RcData, ResourceId::ReportTemplate);
  ASSERT_EQ(grf.size(), 142u);
  EXPECT_EQ(std::string(grf.begin(), grf.end()), expected);
}

TEST(EmbeddedResources, SupportPictureIsProgressiveJpegOfTheNoticeSize) {
  const auto jpg = FindEmbeddedResource(ResourceKind::RcData, ResourceId::SupportPicture);
  ASSERT_GT(jpg.size(), 4u);
  EXPECT_EQ(jpg[0], 0xFF);
  EXPECT_EQ(jpg[1], 0xD8);
  // Find the progressive frame header (SOF2) and read its size.
  size_t at = 2;
  // Both stay 0 when no such frame header turns up, and the checks at the end then fail.
  int width = 0, height = 0;
  while (at + 9 < jpg.size() && jpg[at] == 0xFF) {
    const uint8_t marker = jpg[at + 1];
    const size_t length = (jpg[at + 2] << 8) | jpg[at + 3];
    if (marker == 0xC2) {
      height = (jpg[at + 5] << 8) | jpg[at + 6];
      width = (jpg[at + 7] << 8) | jpg[at + 8];
      break;
    }
    // The length counts its own two bytes but not the two of the marker, hence the extra 2.
    at += 2 + length;
  }
  EXPECT_EQ(width, 1523);
  EXPECT_EQ(height, 693);
}

TEST(EmbeddedResources, ManifestDeclaresTheReportClasses) {
  const auto xml = FindEmbeddedResource(ResourceKind::Manifest, ResourceId::ModuleManifest);
  const std::string text(xml.begin(), xml.end());
  ASSERT_EQ(text.substr(0, 3), "\xEF\xBB\xBF");
  for (const char* needle : {"name=\"gregn6x64.dll\"", "name=\"grdes6x64.dll\"",
                             "{f9364159-6aed-4f9c-8baf-d7c7ed6160a8}", "gregn.GRDisplayViewer.6",
                             "{1b5ea181-a38d-4f42-88b2-6af74cf6d6c0}", "threadingModel=\"Apartment\""})
    EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

TEST(EmbeddedResources, MissingResourceIsEmpty) {
  EXPECT_TRUE(FindEmbeddedResource(ResourceKind::RcData, 999).empty());
  EXPECT_TRUE(LoadEmbeddedResource(ResourceKind::Manifest, 1).empty());
}

}  // namespace
