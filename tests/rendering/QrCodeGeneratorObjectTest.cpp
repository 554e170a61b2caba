/*
 * Covers what happens to a QrCodeGenerator after it has made a code: cloning, copying, resetting,
 * streaming and saving to disk. Each test calls MakeBitmap before the step it checks, because that
 * call fills the members involved. The saving tests run in a fixture that points the drive root at
 * a temporary folder, so Windows paths land there, and restores the earlier root afterwards.
 */
#include "rendering/QrCodeGenerator.h"
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include "QrTestSupport.h"
#include "platform/framework/files/FilePaths.h"

namespace {
using namespace qrtest;

// Leaves the members checked by the clone and reset tests with values a fresh generator does not
// have, so one that is skipped shows up.
ByteBlock MakeWithLogo(QrCodeGenerator& generator, const WideText& text) {
  const ByteBlock logo = ReadFile(TAVRIK_SOURCE_DIR "/tests/rendering/fixtures/qr-logo.png");
  return generator.MakeBitmap(text, 6, 0, 3, 0.0, 0.0, 0.0, logo, 1, 1, 50.0, 50.0);
}

TEST(QrCodeGeneratorObject, CloneCopiesEveryMemberAndSharesTheBarePicture) {
  QrCodeGenerator original;
  MakeWithLogo(original, u"A");
  std::unique_ptr<ObjectBase> clone(original.Clone());
  // Has to stop the test on failure, because the static_cast below is valid only if the clone
  // really is a QrCodeGenerator.
  ASSERT_TRUE(clone->IsKindOf(QrCodeGenerator::StaticClassInfo()));
  const auto& copy = static_cast<const QrCodeGenerator&>(*clone);
  EXPECT_EQ(copy.BareBitmap, original.BareBitmap);
  // Two owners mean the clone took a reference to the same picture and did not duplicate its
  // pixels.
  EXPECT_EQ(original.BareBitmap.use_count(), 2);
  QrCodeGenerator assigned;
  assigned.CopyFrom(original);
  EXPECT_EQ(assigned.BareBitmap, original.BareBitmap);
  EXPECT_EQ(assigned.ImageBytes, original.ImageBytes);
  // The original, the clone and the assigned object each hold one reference. A hidden extra
  // reference kept by the generator would break this count.
  EXPECT_EQ(original.BareBitmap.use_count(), 3);
  EXPECT_EQ(copy.ImageBytes, original.ImageBytes);
  EXPECT_EQ(copy.LogoBytes, original.LogoBytes);
  EXPECT_EQ(copy.RoundLogo, 1);
  EXPECT_EQ(copy.Composed, 1);
  EXPECT_EQ(copy.FallbackLogoWidth, 50.0);
  // Equal only to itself, whatever the members hold.
  EXPECT_FALSE(copy.Equals(original));
  EXPECT_TRUE(original.Equals(original));
}

TEST(QrCodeGeneratorObject, ResetGivesTheStateOfAFreshGenerator) {
  QrCodeGenerator generator;
  MakeWithLogo(generator, u"A");
  generator.Reset();
  EXPECT_FALSE(generator.BareBitmap);
  EXPECT_TRUE(generator.ImageBytes.empty());
  EXPECT_TRUE(generator.LogoBytes.empty());
  EXPECT_EQ(generator.RoundLogo, 0);
  EXPECT_EQ(generator.Composed, 0);
  EXPECT_EQ(generator.FallbackLogoWidth, 0.0);
  EXPECT_EQ(generator.FallbackLogoHeight, 0.0);
}

// Copies the bytes out because offsets such as 4 + n need not be aligned for T. There is no bounds
// check, so the stream's size must be asserted first, and T must be trivially copyable.
template <typename T>
T ReadAt(const ByteBlock& bytes, size_t at) {
  T value{};
  std::memcpy(&value, bytes.data() + at, sizeof value);
  return value;
}

// The stream holds the members in order, the bare picture as nothing: image bytes (count, bytes),
// the 8-byte token, logo bytes (count, bytes), two int32 and two doubles.
TEST(QrCodeGeneratorObject, StreamsTheMembersInOrder) {
  QrCodeGenerator generator;
  // The two sizes differ so that swapped doubles would be noticed.
  generator.MakeBitmap(u"A", 0, 0, 0, 0.0, 0.0, 0.0, ByteBlock{7, 8, 9}, 1, 0, 12.5, 25.0);
  ByteBlock data;
  ByteStream out(data);
  generator.SaveToStream(out);
  const size_t n = generator.ImageBytes.size();
  // The total is n + 43. The logo's count sits at 12 + n, its three bytes at 16 + n, the integers
  // at 19 + n and 23 + n, and the doubles at 27 + n and 35 + n.
  ASSERT_EQ(data.size(), 4 + n + 8 + 4 + 3 + 4 + 4 + 8 + 8);
  EXPECT_EQ(ReadAt<uint32_t>(data, 0), n);
  EXPECT_EQ(ReadAt<uint64_t>(data, 4 + n), generator.GdiplusToken);
  EXPECT_EQ(ReadAt<uint32_t>(data, 12 + n), 3u);
  EXPECT_EQ(ReadAt<int32_t>(data, 19 + n), 1);
  EXPECT_EQ(ReadAt<int32_t>(data, 23 + n), 1);
  EXPECT_EQ(ReadAt<double>(data, 27 + n), 12.5);
  EXPECT_EQ(ReadAt<double>(data, 35 + n), 25.0);

  QrCodeGenerator loaded;
  ByteStream in(data);
  loaded.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  EXPECT_EQ(loaded.ImageBytes, generator.ImageBytes);
  EXPECT_EQ(loaded.LogoBytes, (ByteBlock{7, 8, 9}));
  EXPECT_EQ(loaded.Composed, 1);
  EXPECT_EQ(loaded.FallbackLogoHeight, 25.0);
  EXPECT_FALSE(loaded.BareBitmap);
}

class QrSaveToFile : public testing::Test {
protected:
  void SetUp() override { SetDriveRoot(drives.Path().string()); }
  void TearDown() override { SetDriveRoot(previousRoot); }

  // Captured when the fixture is constructed, before SetUp changes the root. TearDown runs before
  // the members are destroyed, so the root no longer points into drives by then.
  std::string previousRoot = DriveRoot();
  TempFolder drives;
};

TEST_F(QrSaveToFile, WritesTheImageBytesThroughTheWindowsPath) {
  ASSERT_TRUE(CreateFolder(u"C:\\VadOraz"));
  QrCodeGenerator generator;
  const ByteBlock made = MakeWithLogo(generator, u"https://example.com/");
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(generator.SaveToFile(u"C:\\VadOraz\\二维码.bmp"));
  // Reads by host path: drive C: is a folder named C under the root, and the file name keeps its
  // Chinese characters.
  EXPECT_EQ(ReadFile(drives.Path() / "C" / "VadOraz" / "二维码.bmp"), made);
}

TEST_F(QrSaveToFile, AnEmptyResultWritesAnEmptyFileAndSucceeds) {
  ASSERT_TRUE(CreateFolder(u"C:\\VadOraz"));
  // Old content is put there first, so the test shows that saving nothing truncates an existing
  // file.
  ASSERT_TRUE(WriteFileBytes(u"C:\\VadOraz\\二维码.bmp", ByteBlock{1, 2, 3}));
  QrCodeGenerator generator;
  EXPECT_TRUE(generator.MakeBitmap(u"", 0, 0, 0, 0.0, 0.0, 0.0, {}, 1, 0, 50.0, 50.0).empty());
  EXPECT_TRUE(generator.SaveToFile(u"C:\\VadOraz\\二维码.bmp"));
  // Starts non-empty so that a read which left it untouched would fail the check below.
  ByteBlock written{9};
  ASSERT_TRUE(ReadFileBytes(u"C:\\VadOraz\\二维码.bmp", written));
  EXPECT_TRUE(written.empty());
}

struct RefusedCase {
  const char* name;
  const char16_t* path;
};

const RefusedCase refusedCases[] = {
    {"EmptyPath", u""},
    {"MissingFolder", u"C:\\NoSuchFolder\\二维码.bmp"},
    {"PathIsAFolder", u"C:\\VadOraz"},
};

class QrSaveToFileRefused : public QrSaveToFile, public testing::WithParamInterface<RefusedCase> {};

TEST_P(QrSaveToFileRefused, GivesFalseAndWritesNothing) {
  ASSERT_TRUE(CreateFolder(u"C:\\VadOraz"));
  QrCodeGenerator generator;
  MakeWithLogo(generator, u"A");
  EXPECT_FALSE(generator.SaveToFile(GetParam().path));
  // A refused save must not create the missing parent folder as a side effect.
  EXPECT_FALSE(PathExists(u"C:\\NoSuchFolder"));
  EXPECT_TRUE(IsFolder(u"C:\\VadOraz"));
  EXPECT_TRUE(ListFolder(u"C:\\VadOraz").empty());
}

INSTANTIATE_TEST_SUITE_P(QrPaths, QrSaveToFileRefused, testing::ValuesIn(refusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
