/*
 * Exercises construction, comparison, copying, reset and streaming of the plug-in object directly,
 * without loading the module. Fill gives an object recognisable contents, and ExpectFilled and
 * ExpectDefaults tell whether an operation carried them over or dropped them. Ownership of the
 * application is judged by the host object's reference count before and after a step, so where
 * that count is read matters.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "host/module/Vantle.h"
#include "platform/hostapp/Host.h"

// The plug-in object's class machinery, on objects of the class itself (no window is created).
namespace {

class VantleClass : public ::testing::Test {
protected:
  // Release returns the count left after it, so the pair reads the count and leaves it as it was.
  uint32_t ApplicationRefs() const {
    IVGApplication* app = host.Application();
    app->AddRef();
    return app->Release();
  }
  HostApplication Application() const { return HostApplication(ComPtr<IVGApplication>(host.Application())); }

  // Each value differs from the default in ExpectDefaults, so a member that an operation misses
  // shows up in either check.
  static void Fill(Vantle& v) {
    v.CommandIds[0] = u"甲";
    v.CommandCaptions[0] = u"乙";
    v.CommandIcons[0] = u"C:\\丙.ico";
    v.CommandHints[0] = u"丁";
    v.MainWindow.PictureColumnCount = 3;
    v.MainWindow.LastColumnTitle = u"图片3";
  }
  static void ExpectFilled(const Vantle& v) {
    EXPECT_EQ(v.CommandIds[0], u"甲");
    EXPECT_EQ(v.CommandCaptions[0], u"乙");
    EXPECT_EQ(v.CommandIcons[0], u"C:\\丙.ico");
    EXPECT_EQ(v.CommandHints[0], u"丁");
    EXPECT_EQ(v.MainWindow.PictureColumnCount, 3u);
    EXPECT_EQ(v.MainWindow.LastColumnTitle, u"图片3");
  }
  static void ExpectDefaults(const Vantle& v) {
    EXPECT_EQ(v.CommandIds[0], u"Doradav2");
    EXPECT_EQ(v.CommandCaptions[0], u"Doradav2");
    EXPECT_EQ(v.CommandIcons[0], u"D:\\TVRK.ico");
    EXPECT_EQ(v.CommandHints[0], u"Doradav2");
    EXPECT_EQ(v.MainWindow.PictureColumnCount, 0u);
    EXPECT_TRUE(v.MainWindow.LastColumnTitle.empty());
  }

  hostapp::Host host;
};

// Whatever makes a plug-in object (the temporary that Reset builds included) empties the
// process-wide application reference, giving back the reference it held.
TEST_F(VantleClass, EveryConstructionEmptiesTheSharedApplication) {
  Vantle existing;
  const struct {
    const char* name;
    std::function<void()> construct;
  } cases[] = {
      {"constructor", [] { Vantle made; }},
      {"create-new", [&] { delete existing.CreateNew(); }},
      {"clone", [&] { delete existing.Clone(); }},
      {"reset", [&] { existing.Reset(); }},
  };
  const uint32_t before = ApplicationRefs();
  for (const auto& c : cases) {
    // Refilled for each case, since the case before has emptied it. The count must first rise by
    // 1, or its return to `before` would prove nothing.
    CorelDRAW_CPG::SharedApplication = Application();
    ASSERT_EQ(ApplicationRefs(), before + 1) << c.name;
    c.construct();
    EXPECT_TRUE(CorelDRAW_CPG::SharedApplication.IsEmpty()) << c.name;
    EXPECT_EQ(ApplicationRefs(), before) << c.name;
  }
}

TEST_F(VantleClass, EqualOnlyToItselfSinceItsWindowIs) {
  Vantle a, b;
  EXPECT_TRUE(a.Equals(a));
  EXPECT_FALSE(a.Equals(b)) << "equal texts, two windows";
  std::unique_ptr<ObjectBase> copy(a.Clone());
  EXPECT_FALSE(a.Equals(*copy));
  EXPECT_FALSE(a.Equals(a.MainWindow));
  EXPECT_TRUE(a.IsKindOf(CorelDRAW_CPG::StaticClassInfo()));
  EXPECT_TRUE(a.IsKindOf(ObjectBase::StaticClassInfo()));
  EXPECT_FALSE(a.IsKindOf(FormWindow::StaticClassInfo()));
  // Asked through the base pointer, so the clone must be of the full class and not a sliced base
  // object.
  EXPECT_EQ(copy->GetClassInfo().name, u"Vantle");
}

// Assign and clone copy the header, the application (with a reference of their own), the texts
// and the window's contents; never the cookie or the reference count.
TEST_F(VantleClass, AssignAndCloneCopyTextsApplicationAndWindowButNotTheCookie) {
  Vantle source;
  Fill(source);
  source.tag = 9;
  source.Application = Application();
  // Neither value is what a new object has (0 and 1), so a copied cookie or count would be noticed
  // below.
  source.EventCookie = 5;
  source.RefCount = 4;
  // Taken once the source holds its reference: the first rise is the assigned object's, the second
  // the clone's.
  const uint32_t before = ApplicationRefs();

  Vantle assigned;
  EXPECT_EQ(assigned.AssignFrom(source), 1);
  ExpectFilled(assigned);
  EXPECT_EQ(assigned.tag, 9);
  EXPECT_TRUE(assigned.Application.IsSameObject(source.Application));
  EXPECT_EQ(assigned.EventCookie, 0);
  EXPECT_EQ(assigned.RefCount, 1);
  EXPECT_EQ(ApplicationRefs(), before + 1);

  std::unique_ptr<Vantle> clone(static_cast<Vantle*>(source.Clone()));
  ExpectFilled(*clone);
  EXPECT_EQ(clone->EventCookie, 0);
  EXPECT_EQ(clone->RefCount, 1);
  EXPECT_EQ(ApplicationRefs(), before + 2);

  Vantle untouched;
  EXPECT_EQ(untouched.AssignFrom(source.MainWindow), 0) << "only from a plug-in object";
  ExpectDefaults(untouched);
}

TEST_F(VantleClass, ResetGivesBackTheTextsAndEmptiesTheApplication) {
  Vantle v;
  Fill(v);
  v.Application = Application();
  // Includes the reference v holds, so the reset must bring the count down by exactly 1.
  const uint32_t held = ApplicationRefs();
  v.Reset();
  ExpectDefaults(v);
  EXPECT_TRUE(v.Application.IsEmpty());
  EXPECT_EQ(ApplicationRefs(), held - 1);
}

// The four texts in order, then the window; the framework part (the application) is not streamed.
TEST_F(VantleClass, StreamsTheFourTextsThenTheWindow) {
  Vantle a;
  Fill(a);
  a.Application = Application();
  ByteBlock bytes;
  ByteStream out(bytes);
  a.SaveToStream(out);
  ASSERT_FALSE(out.Failed());
  // A text is a four-byte count of characters, low byte first, then its UTF-16 units, also low
  // byte first. "甲" is U+7532, so 1 0 0 0 and 32 75; "乙" is U+4E59, so 59 4E. Two such texts take
  // 12 bytes.
  const ByteBlock first{1, 0, 0, 0, 0x32, 0x75, 1, 0, 0, 0, 0x59, 0x4E};  // "甲", then "乙"
  ASSERT_GE(bytes.size(), first.size());
  EXPECT_EQ(ByteBlock(bytes.begin(), bytes.begin() + 12), first);

  Vantle b;
  ByteStream in(bytes);
  b.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  // Nothing left over means that loading reads exactly as much as saving wrote.
  EXPECT_EQ(in.Remaining(), 0u);
  ExpectFilled(b);
  EXPECT_TRUE(b.Application.IsEmpty());

  ByteBlock untouched;
  ByteStream failed(untouched);
  // A stream that has already failed takes no bytes, so saving to it leaves the block empty.
  failed.SetFailure(-7);
  a.SaveToStream(failed);
  EXPECT_TRUE(untouched.empty());
  Vantle c;
  // With nothing to read, loading must keep the texts and window contents the object already had,
  // here the defaults.
  ByteStream noData;
  c.LoadFromStream(noData);
  ExpectDefaults(c);
}

}  // namespace
