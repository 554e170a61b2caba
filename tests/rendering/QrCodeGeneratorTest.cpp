/*
 * Checks the BMP bytes MakeBitmap returns and the state it leaves in the generator. The bytes are
 * mostly decoded with ReadBmp24 and then compared with a picture from qrencode, with the encoder's
 * module matrix or with single expected colours. Because a generator keeps members between calls,
 * other tests follow what a later call replaces, keeps or must not let through into its result.
 */
#include "rendering/QrCodeGenerator.h"
#include <gtest/gtest.h>
#include <string>
#include "QrTestSupport.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/base/TextCodec.h"
#include "rendering/QrModuleMatrix.h"

namespace {
using namespace qrtest;

// The arguments the generation run passes, with no logo.
ByteBlock MakeBare(QrCodeGenerator& generator, const WideText& text) {
  return generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, {}, 1, 1, 50.0, 50.0);
}

// Walks both pixel arrays by the length of a, so the pictures must have equal dimensions; the
// caller asserts that first.
size_t CountDifferentPixels(const Bitmap& a, const Bitmap& b) {
  size_t different = 0;
  for (size_t i = 0; i < a.Pixels().size(); ++i) different += a.Pixels()[i] != b.Pixels()[i];
  return different;
}

// The text is an owning string because some cases are built by repeating a character.
struct ReferenceCase {
  const char* name;
  std::u16string text;
};

const ReferenceCase referenceCases[] = {
    {"OneLetter", u"A"},
    {"Sentence", u"Hello, World! Tavrik 2026"},
    {"Address", u"https://example.com/tavrik?id=42&lang=zh-CN"},
    {"MixedCase", u"ABC123abc-XYZ"},
    {"DigitsOnly", u"12345678901234567890123456789012"},
    {"Chinese", u"二维码生成测试：批量排版"},
    {"HundredCharacters", std::u16string(50, u'x') + std::u16string(50, u'7')},
    {"Version10", std::u16string(119, u'q')},
};

class BarePicture : public testing::TestWithParam<ReferenceCase> {};

// The bare picture is pixel for pixel what Debian's qrencode makes with the same parameters.
TEST_P(BarePicture, IsPixelIdenticalToQrencode) {
  TempFolder work;
  QrCodeGenerator generator;
  const Bitmap made = ReadBmp24(MakeBare(generator, GetParam().text));
  const Bitmap reference = ReferenceQrPicture(ToUtf8(GetParam().text), work.Path());
  // Stops here if the external tool produced nothing, so that its absence is reported as such and
  // not as a size mismatch.
  ASSERT_FALSE(reference.IsEmpty()) << "qrencode made no picture";
  ASSERT_EQ(made.Width(), reference.Width());
  ASSERT_EQ(made.Height(), reference.Height());
  EXPECT_EQ(CountDifferentPixels(made, reference), 0u);
}

INSTANTIATE_TEST_SUITE_P(QrTexts, BarePicture, testing::ValuesIn(referenceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QrCodeGenerator, OneLetterGivesVersion1WithExactSixPixelModulesAndNoMargin) {
  QrCodeGenerator generator;
  const ByteBlock bytes = MakeBare(generator, u"A");
  // A BMP file header of 14 bytes and an info header of 40 make 54. The check also guards the read
  // of byte 28, the low byte of the bits-per-pixel field.
  ASSERT_GE(bytes.size(), 54u);
  EXPECT_EQ(bytes[28], 24) << "24 bits per pixel";
  const Bitmap picture = ReadBmp24(bytes);
  // Version 1 has 21 modules a side, and 21 * 6 = 126 leaves no room for a margin.
  ASSERT_EQ(picture.Width(), 126);
  ASSERT_EQ(picture.Height(), 126);
  EXPECT_EQ(picture.Pixel(0, 0), Black);
  const QrModuleMatrix modules = EncodeQrModules(u"A", 0);
  // Mismatches are counted so that a bad picture gives one failure, not up to 126 * 126 = 15876.
  // IsDark takes the row first: pixel x = 13, y = 6 belongs to row 1, column 2.
  size_t wrong = 0;
  for (int y = 0; y < 126; ++y)
    for (int x = 0; x < 126; ++x)
      wrong += picture.Pixel(x, y) != (modules.IsDark(y / 6, x / 6) ? Black : White);
  EXPECT_EQ(wrong, 0u);
  EXPECT_EQ(generator.ImageBytes, bytes);
  ASSERT_TRUE(generator.BareBitmap);
  // With no logo the decoded file must equal the bare picture; the dereference makes this a
  // comparison of pictures, not of pointers.
  EXPECT_EQ(*generator.BareBitmap, picture);
}

struct UnencodableCase {
  const char* name;
  std::u16string text;
};

// Lower-case letters need byte mode, where version 40 holds 1273 bytes at error correction level H
// but 1663 at level Q. The 1300 letters are therefore too many only while the generator uses level
// H.
const UnencodableCase unencodableCases[] = {
    {"Empty", u""},
    {"MoreThanVersion40Holds", std::u16string(1300, u'a')},
};

class UnencodableText : public testing::TestWithParam<UnencodableCase> {};

TEST_P(UnencodableText, GivesAnEmptyResultAndKeepsTheLastBarePicture) {
  QrCodeGenerator generator;
  MakeBare(generator, u"A");
  const SharedBitmap first = generator.BareBitmap;
  EXPECT_TRUE(MakeBare(generator, GetParam().text).empty());
  EXPECT_TRUE(generator.ImageBytes.empty());
  // Compares pointers, so even an identical picture drawn anew would fail. The file bytes are
  // emptied while the bare picture survives.
  EXPECT_EQ(generator.BareBitmap, first);
  EXPECT_EQ(generator.Composed, 1);
}

INSTANTIATE_TEST_SUITE_P(QrTexts, UnencodableText, testing::ValuesIn(unencodableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QrCodeGenerator, SecondCallDoesNotDependOnTheFirst) {
  const ByteBlock logo = ReadFile(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/qr-logo.png");
  QrCodeGenerator used, fresh;
  // Differs from the next call in text, logo and cut, so anything carried over would change the
  // bytes compared below.
  used.MakeBitmap(u"first text with a logo", 0, 0, 0, 0.0, 0.0, 0.0, logo, 0, 0, 50.0, 50.0);
  EXPECT_EQ(MakeBare(used, u"B"), MakeBare(fresh, u"B"));
}

TEST(QrCodeGenerator, RecordsTheArgumentsOfTheLastComposition) {
  QrCodeGenerator generator;
  EXPECT_EQ(generator.Composed, 0);
  // These bytes are no image, yet they must be recorded exactly as passed. The unequal sizes below
  // would expose a swap of width and height.
  const ByteBlock notAPicture{1, 2, 3};
  generator.MakeBitmap(u"A", 0, 0, 0, 0.0, 0.0, 0.0, notAPicture, 0, 0, 40.0, 30.0);
  EXPECT_EQ(generator.LogoBytes, notAPicture);
  EXPECT_EQ(generator.RoundLogo, 0);
  EXPECT_EQ(generator.Composed, 1);
  EXPECT_EQ(generator.FallbackLogoWidth, 40.0);
  EXPECT_EQ(generator.FallbackLogoHeight, 30.0);
}

// The composition also takes the bare picture as file bytes, with the same result.
TEST(QrCodeGenerator, ComposingFromBarePictureBytesGivesTheSamePicture) {
  const ByteBlock logo = ReadFile(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/qr-logo.png");
  QrCodeGenerator generator;
  const ByteBlock made = generator.MakeBitmap(u"Tavrik", 0, 0, 0, 0.0, 0.0, 0.0, logo, 1, 0, 50.0, 50.0);
  ASSERT_TRUE(generator.BareBitmap);
  const ByteBlock bare = EncodeBmp24(*generator.BareBitmap);
  // Offsets, logo, cut and fallback size repeat those of the MakeBitmap call; a difference in any
  // of them could change the bytes.
  EXPECT_EQ(generator.ComposeLogo(bare, 0.0, 0.0, 0.0, logo, 1, 50.0, 50.0), made);
  EXPECT_TRUE(generator.ComposeLogo({}, 0.0, 0.0, 0.0, logo, 1, 50.0, 50.0).empty());
}

// The expected dark colour is written as 0xAARRGGBB, with alpha staying at FF.
struct OffsetCase {
  const char* name;
  double red, green, blue;
  uint32_t dark;
};

// Every channel gains the offset on the 0 ... 1 scale; white stays white.
const OffsetCase offsetCases[] = {
    {"None", 0.0, 0.0, 0.0, 0xFF000000u},
    {"FullRed", 1.0, 0.0, 0.0, 0xFFFF0000u},
    {"FullGreenAndBlue", 0.0, 1.0, 1.0, 0xFF00FFFFu},
};

class ColourOffset : public testing::TestWithParam<OffsetCase> {};

TEST_P(ColourOffset, IsAddedToTheModules) {
  const OffsetCase& c = GetParam();
  QrCodeGenerator generator;
  const Bitmap picture =
      ReadBmp24(generator.MakeBitmap(u"A", 0, 0, 0, c.red, c.green, c.blue, {}, 0, 0, 50.0, 50.0));
  ASSERT_EQ(picture.Width(), 126);
  // A black channel with offset 1.0 goes from 0 to 255, so FullRed turns the corner module into
  // 0xFFFF0000.
  EXPECT_EQ(picture.Pixel(0, 0), c.dark);
  // Pixel (6, 6) lies in module (1, 1), the light ring inside the finder pattern. Its channels are
  // already at 255, so an offset must saturate there and not wrap round.
  EXPECT_EQ(picture.Pixel(6, 6), White);
}

INSTANTIATE_TEST_SUITE_P(QrOffsets, ColourOffset, testing::ValuesIn(offsetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
