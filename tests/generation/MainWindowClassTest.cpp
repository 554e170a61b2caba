/*
 * Checks comparison, cloning, resetting and streaming on plain MainWindow objects. Fill gives the
 * members known values and ExpectFilled looks for the same values after a clone or a round trip
 * through a ByteStream, so the two helpers must change together. The stream tests also cut
 * transfers short and check that a failure is reported and not overwritten.
 */
#include <gtest/gtest.h>
#include <memory>
#include "generation/MainWindow.h"

// The window's class machinery, on objects of the class itself (no window is created).
namespace {

// The counters get different nonzero values, so a member that is skipped or swapped with another
// shows up.
void Fill(MainWindow& w) {
  w.PictureColumnCount = 3;
  w.FileNameColumnCount = 2;
  w.MattingColumnCount = 1;
  w.LastColumnTitle = u"图片3";
  w.NextColumnState = 4;
  w.AddedColumnNumbers = {7, 8};
  w.BindingCount = 5;
  w.QrImageBytes = {1, 2, 3};
}

void ExpectFilled(const MainWindow& w) {
  EXPECT_EQ(w.PictureColumnCount, 3u);
  EXPECT_EQ(w.FileNameColumnCount, 2u);
  EXPECT_EQ(w.MattingColumnCount, 1u);
  EXPECT_EQ(w.LastColumnTitle, u"图片3");
  EXPECT_EQ(w.NextColumnState, 4u);
  EXPECT_EQ(w.AddedColumnNumbers, (std::vector<int32_t>{7, 8}));
  EXPECT_EQ(w.BindingCount, 5u);
  EXPECT_EQ(w.QrImageBytes, (ByteBlock{1, 2, 3}));
}

TEST(MainWindowClass, EqualOnlyToItself) {
  MainWindow a, b;
  EXPECT_TRUE(a.Equals(a));
  EXPECT_FALSE(a.Equals(b));
  // Clone hands over a new object that the caller must delete. It is unequal to its source even
  // though its members are copied, because Equals compares identity.
  std::unique_ptr<ObjectBase> copy(a.Clone());
  EXPECT_FALSE(a.Equals(*copy));
  EXPECT_TRUE(copy->IsKindOf(FormWindow::StaticClassInfo()));
  EXPECT_EQ(copy->GetClassInfo().name, u"MainWindow");
}

TEST(MainWindowClass, CloneAndResetCopyTheMembersInOrder) {
  MainWindow a;
  Fill(a);
  a.name = u"主窗口";
  std::unique_ptr<MainWindow> copy(static_cast<MainWindow*>(a.Clone()));
  ExpectFilled(*copy);
  EXPECT_EQ(copy->name, u"主窗口");
  copy->Reset();
  EXPECT_EQ(copy->PictureColumnCount, 0u);
  EXPECT_TRUE(copy->LastColumnTitle.empty());
  EXPECT_EQ(copy->Text(), u"Doradav2.6 愿世界和平");
}

TEST(MainWindowClass, StreamsTheNameThenTheMembers) {
  MainWindow a;
  Fill(a);
  a.name = u"主";
  ByteBlock bytes;
  ByteStream out(bytes);
  a.SaveToStream(out);
  ASSERT_FALSE(out.Failed());
  ASSERT_GE(bytes.size(), 6u);
  // The name starts with its length in characters as four little-endian bytes, here 1, followed by
  // its UTF-16 units: 主 is U+4E3B, stored as 3B 4E.
  EXPECT_EQ((ByteBlock(bytes.begin(), bytes.begin() + 6)), (ByteBlock{1, 0, 0, 0, 0x3B, 0x4E})) << "the name first";
  MainWindow b;
  ByteStream in(bytes);
  b.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  ExpectFilled(b);
  EXPECT_EQ(b.name, u"主");
}

TEST(MainWindowClass, AShortTransferFailsTheStreamWithMinusThree) {
  MainWindow a;
  Fill(a);
  ByteBlock full;
  ByteStream measure(full);
  a.SaveToStream(measure);
  // The name is empty here and begins with a four-byte length. Limit 0 stops before any byte, 2
  // stops inside that length, and the last one falls two bytes short of the end.
  for (size_t limit : {size_t{0}, size_t{2}, full.size() - 2}) {
    SCOPED_TRACE(limit);
    ByteBlock bytes;
    ByteStream out(bytes);
    out.SetWriteLimit(limit);
    a.SaveToStream(out);
    EXPECT_EQ(out.Failure(), ByteStream::ShortTransfer);
    // The same limit is used for loading, by giving the stream only that many of the full bytes.
    ByteBlock cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(limit));
    ByteStream in(cut);
    MainWindow b;
    b.LoadFromStream(in);
    EXPECT_EQ(in.Failure(), ByteStream::ShortTransfer);
  }
  ByteBlock untouched;
  ByteStream failed(untouched);
  // A stream that has already failed must take no bytes and keep its first failure code.
  failed.SetFailure(-7);
  a.SaveToStream(failed);
  EXPECT_TRUE(untouched.empty());
  EXPECT_EQ(failed.Failure(), -7);
}

}  // namespace
