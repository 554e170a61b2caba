#include <gtest/gtest.h>
#include <array>
#include <string>
#include "QrTestSupport.h"
#include "rendering/QrCodeGenerator.h"
#include "tests/GoldenDigest.h"

// The BMP files the generator made for a table of texts and logos when they were recorded: every
// later build must make them byte for byte, whether the generator is fresh or has made other codes
// before (what it keeps between calls to go faster must never show in another call's picture).
namespace {
using namespace qrtest;

const std::string fixtures = TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/";

// Versions 1, 4 (26 characters), 9 (a URL-like text of 100 characters) and 5 (UTF-8, three bytes a
// character).
const std::array<std::u16string, 4> texts{
    u"A",
    u"https://tavrik.example/p/1",
    u"https://example.com/tavrik?id=0123456789&q=abcdefghijklmnopqrstuvwxyzhttps://example.com/tavrik?id=0",
    u"二维码生成测试：批量排版",
};

struct Logo {
  const char* file;  // none when null
  int32_t round;
};

// Consecutive entries differ in one thing only: the cut, then the logo's bytes.
const std::array<Logo, 5> logos{{
    {nullptr, 1},
    {"qr-logo.png", 0},
    {"qr-logo.png", 1},
    {"qr-logo-alpha.png", 1},
    {"qr-logo-alpha.png", 0},
}};

struct Golden {
  size_t bytes;
  const char* sha256;
};

// golden[logo][text], recorded before any speed-up.
constexpr Golden golden[5][4] = {
    // no logo
    {{47934, "b966695450ecea8c79f5c3cf0a1c1afa0b4c5eb2f28fec4c4ade971f857952b4"},
     {118062, "b4186ea6cc36706c1a68553e514d4c2dc48d0afd3728ee615ad8587d7293325f"},
     {304062, "fd74699bc1c6181204b6b8e00436bd3007b62129aed2b70e375b680de2c07207"},
     {148350, "6b5caf1b6a035ed3d5f4a301ff1cc4fbb16fbfaa60e9fe6385b4dc74132755c0"}},
    // small logo, square
    {{47934, "eddf2f20cd5d84fd81f90bd09c6d6c3ac6557b156296b516d9bf68f58e9decf3"},
     {118062, "461ba64dcc67838f8574c0f4625782a32f583178108d306d3b7371bca57ba680"},
     {304062, "244a996939a5b289781bb9fd92b9541aaaf7068c4cf7ed79476653b2fc6e85dc"},
     {148350, "0bcc444b1f644ccb8cb148f30d99c92113c8c8666c1adaa9e5044d1b352c2393"}},
    // small logo, round
    {{47934, "a4070ee71c54e32393d981e90171443b90747131070166d84d5bc13494b90cfe"},
     {118062, "19ee881c45be6e2ab92d58746d6fdbf509c7ced53b15903f481bfb89f6362873"},
     {304062, "dc188f8d883ecc9964de8e626a6581939ed2b99353f1e2af7df5de87267da2ef"},
     {148350, "44dd6adb44dc4bcd3fa9dfb11214ea1351e1f01e892be6757805bb0b9ba8d218"}},
    // logo with alpha, round
    {{47934, "6cba78e96855fae0ba9464ae7b2a19149063e6688d0d843e76ff87ad8288c552"},
     {118062, "a17afb4e6fd0bae00d7424e3a1a648a47cb2dadae003976e39a0084a99f85f6d"},
     {304062, "1590f447820b83a2affda2d996631b4507a7f413d7a6a72cb5712f8dce8eac80"},
     {148350, "fa8be3443ae78ed601c8480794887912a72bc82519cfe8f77395818bbefeb08f"}},
    // logo with alpha, square
    {{47934, "007ba87c2e01e8adfaa45f5fce122ea86de7922abaecd35a0e96c85a31c821ca"},
     {118062, "80e35a39371e281e1ea97ac3558401a2e610ba10830a5a8555c0a0784f48bc69"},
     {304062, "4ab6a6b7361b424210a840a0f23f82c21d3ad38bfbbc2e24d4208080c7ff9b0f"},
     {148350, "7ecdd7f65e31f6920d9dca06ee328cd9e8505606e1df605df1ddfa2412e7aa8c"}},
};

ByteBlock LogoBytes(const Logo& logo) { return logo.file ? ReadFile(fixtures + logo.file) : ByteBlock{}; }

// Makes the code of text t with logo l as the generation run asks for it and compares it.
void MakeAndCompare(QrCodeGenerator& generator, size_t t, size_t l) {
  const ByteBlock made = generator.MakeBitmap(texts[t], 6, 0, 3, 0.0, 0.0, 0.0, LogoBytes(logos[l]),
                                              logos[l].round, 1, 50.0, 50.0);
  const std::string digest = golden::Sha256Hex(made.data(), made.size());
  EXPECT_EQ(made.size(), golden[l][t].bytes) << "text " << t << ", logo " << l;
  EXPECT_EQ(digest, golden[l][t].sha256) << "text " << t << ", logo " << l << ": {" << made.size() << ", \""
                                         << digest << "\"}";
}

TEST(QrCodeGolden, AFreshGeneratorMakesTheRecordedFiles) {
  for (size_t l = 0; l < logos.size(); ++l)
    for (size_t t = 0; t < texts.size(); ++t) {
      QrCodeGenerator generator;
      MakeAndCompare(generator, t, l);
    }
}

// Through one generator: logo by logo (the same logo and cut for codes of every size in a row),
// then text by text (the same size with the cut changed, then the logo's bytes).
TEST(QrCodeGolden, OneGeneratorMakesTheRecordedFilesInAnyOrder) {
  QrCodeGenerator generator;
  for (size_t l = 0; l < logos.size(); ++l)
    for (size_t t = 0; t < texts.size(); ++t) MakeAndCompare(generator, t, l);
  for (size_t t = 0; t < texts.size(); ++t)
    for (size_t l = 0; l < logos.size(); ++l) MakeAndCompare(generator, t, l);
}

// What the generation run's preview shows is the picture MakeBitmap hands out beside the file;
// it must be what the file reads back as, and nothing once nothing was made.
TEST(QrCodeGolden, ThePictureBesideTheFileIsWhatTheFileReadsBackAs) {
  QrCodeGenerator generator;
  for (size_t l = 0; l < logos.size(); ++l)
    for (size_t t = 0; t < texts.size(); ++t) {
      const ByteBlock made = generator.MakeBitmap(texts[t], 6, 0, 3, 0.0, 0.0, 0.0, LogoBytes(logos[l]),
                                                  logos[l].round, 1, 50.0, 50.0);
      ASSERT_TRUE(generator.Picture()) << "text " << t << ", logo " << l;
      EXPECT_TRUE(*generator.Picture() == ReadBmp24(made)) << "text " << t << ", logo " << l;
    }
  EXPECT_TRUE(generator.MakeBitmap(u"", 6, 0, 3, 0.0, 0.0, 0.0, LogoBytes(logos[1]), 1, 1, 50.0, 50.0).empty());
  EXPECT_FALSE(generator.Picture());
}

}  // namespace
