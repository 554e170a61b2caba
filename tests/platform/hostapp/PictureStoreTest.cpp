// A picture imported again with the same bytes is held once, whatever file it came from; any
// other bytes, even under a colliding hash, give a picture of their own.
#include <gtest/gtest.h>
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/hostapp/PictureStore.h"
#include "tests/platform/hostapp/HostTestSupport.h"

namespace hostapp::test {
namespace {

// Colours columns 0, 4, 8 and so on over white, so two calls with the same size and different
// colours give BMPs of equal length that differ only in pixel bytes.
Bitmap Stripes(int width, int height, uint32_t argb) {
  Bitmap picture(width, height, 0xFFFFFFFFu);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; x += 4) picture.SetPixel(x, y, argb);
  return picture;
}

// Packs the bytes afresh on each call and hands back the only owner, so a lookup that returns this
// same pointer must have come from the store.
std::shared_ptr<const PictureData> Stored(PictureKind kind, const ByteBlock& bytes) {
  auto picture = std::make_shared<PictureData>();
  picture->kind = kind;
  picture->packed = PackedBytes::Pack(bytes);
  return picture;
}

TEST(PictureStoreTest, ACollidingHashNeverGivesAnotherPicture) {
  // With a constant hash every picture collides, leaving only the kind and the bytes to tell them
  // apart.
  PictureStore store([](const PackedBytes&) -> size_t { return 42; });
  const ByteBlock black = EncodeBmp24(Stripes(30, 20, 0xFF000000u));
  const ByteBlock blue = EncodeBmp24(Stripes(30, 20, 0xFF0000FFu));
  const auto blackPicture = Stored(PictureKind::Bmp, black), bluePicture = Stored(PictureKind::Bmp, blue);
  store.Add(blackPicture);
  store.Add(bluePicture);
  EXPECT_EQ(store.Find(PictureKind::Bmp, PackedBytes::Pack(black)), blackPicture);
  EXPECT_EQ(store.Find(PictureKind::Bmp, PackedBytes::Pack(blue)), bluePicture);
  // The same black stripes with 21 rows instead of 20 were never added, so an equal hash alone
  // must not produce a match.
  EXPECT_EQ(store.Find(PictureKind::Bmp, PackedBytes::Pack(EncodeBmp24(Stripes(30, 21, 0xFF000000u)))), nullptr);
  EXPECT_EQ(store.Find(PictureKind::Png, PackedBytes::Pack(black)), nullptr) << "nor one of another kind";
}

TEST(PictureStoreTest, APictureNoShapeHoldsIsGone) {
  PictureStore store;
  const ByteBlock bytes = EncodeBmp24(Stripes(30, 20, 0xFF000000u));
  std::weak_ptr<const PictureData> gone;
  {
    // This is the test's only strong reference. When the block ends, the picture expires only if
    // the store kept no strong reference of its own.
    const auto picture = Stored(PictureKind::Bmp, bytes);
    store.Add(picture);
    gone = picture;
  }
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(store.Find(PictureKind::Bmp, PackedBytes::Pack(bytes)), nullptr);
}

class PictureSharing : public HostFixture {
protected:
  // Overwrites any earlier file of that name before importing it. The check is EXPECT_TRUE because
  // gtest's ASSERT macros cannot be used in a function that returns a value.
  ShapePtr Import(const std::string& name, const ByteBlock& bytes) {
    EXPECT_TRUE(WriteFileBytes(folder.Text(name), bytes));
    return host.ImportFile(folder.Text(name));
  }
  TempFolder folder;
};

// The work file a run writes for every record, and the same photo under two names.
TEST_F(PictureSharing, TheSameBytesImportedAgainAreOnePicture) {
  const ByteBlock code = EncodeBmp24(Stripes(60, 40, 0xFF000000u));
  const ByteBlock photo = EncodePng(Stripes(50, 50, 0xFF336699u));
  const ShapePtr first = Import("work.bmp", code);
  const ShapePtr again = Import("work.bmp", code);
  // Same path as the two imports before, but blue stripes: a store that went by file name would
  // wrongly return the black picture.
  const ShapePtr other = Import("work.bmp", EncodeBmp24(Stripes(60, 40, 0xFF0000FFu)));
  const ShapePtr photoA = Import("a.png", photo);
  const ShapePtr photoB = Import("b.png", photo);

  EXPECT_EQ(first->picture, again->picture);
  EXPECT_NE(first->picture, other->picture);
  EXPECT_EQ(other->picture->Bytes(), EncodeBmp24(Stripes(60, 40, 0xFF0000FFu)));
  EXPECT_EQ(photoA->picture, photoB->picture);
  EXPECT_EQ(photoA->picture->Bytes(), photo);
}

}  // namespace
}  // namespace hostapp::test
