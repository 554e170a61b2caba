/*
 * Checks the operations a class gets from its member list (comparing, assigning, cloning,
 * resetting and streaming) and the byte stream that carries the values. Record and NamedRecord
 * form a base and a derived class compared by value, while Panel is compared by identity. The
 * table of changes feeds both the comparison and the assignment test, so a new member needs an
 * entry there to be covered. The stream tests rest on one rule: a failed stream stays failed and
 * moves no more data.
 */
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include "platform/framework/core/ObjectClass.h"
#include "platform/base/TextCodec.h"

namespace {

// A value class, with one member (a cookie) left out of every operation.
class Record : public ObjectClass<Record> {
public:
  static constexpr std::u16string_view ClassName = u"Record";
  // A member takes part in the operations through this list. The cookie is listed with no
  // operations, so comparing, copying and streaming all pass it by.
  static auto Members() {
    return MemberList(Field(&Record::count), Field(&Record::name), Field(&Record::data), Field(&Record::names),
                      Field(&Record::ratio), Field(&Record::cookie, fields::None));
  }
  int32_t count = 1;
  WideText name = u"条码";
  ByteBlock data;
  TextArray names;
  double ratio = 0.5;
  int32_t cookie = 0;
};

class NamedRecord : public ObjectClass<NamedRecord, Record> {
public:
  static constexpr std::u16string_view ClassName = u"NamedRecord";
  // Names just the member added here. Those of Record are handled through the base class, which
  // the changes to count and name in the table below confirm.
  static auto Members() { return MemberList(Field(&NamedRecord::label)); }
  WideText label = u"A";
};

// A class compared by identity, as windows are.
class Panel : public ObjectClass<Panel> {
public:
  static constexpr std::u16string_view ClassName = u"Panel";
  static auto Members() { return MemberList(ByIdentity(), Field(&Panel::title)); }
  WideText title;
};

// Takes over an object returned as a raw pointer, so it is freed when the test ends. The cast is
// unchecked: the caller must know the object's class.
template <typename T>
std::unique_ptr<T> Owned(ObjectBase* object) {
  return std::unique_ptr<T>(static_cast<T*>(object));
}

struct Change {
  const char* what;
  std::function<void(NamedRecord&)> apply;
  bool staysEqual;
};

// Each entry moves one value away from its default. A list with one empty text must differ from an
// empty list, and the tag and null flag show that the header is compared along with the members.
const Change changes[] = {
    {"count", [](NamedRecord& r) { r.count = 2; }, false},
    {"name", [](NamedRecord& r) { r.name = u"条"; }, false},
    {"data", [](NamedRecord& r) { r.data = {1}; }, false},
    {"names", [](NamedRecord& r) { r.names = {u""}; }, false},
    {"ratio", [](NamedRecord& r) { r.ratio = 0.25; }, false},
    {"label of the derived class", [](NamedRecord& r) { r.label = u"B"; }, false},
    {"tag", [](NamedRecord& r) { r.tag = 9; }, false},
    {"null flag", [](NamedRecord& r) { r.SetNull(true); }, false},
    {"cookie (not compared)", [](NamedRecord& r) { r.cookie = 5; }, true},
};

TEST(ObjectClassTest, EqualsComparesEveryListedMemberAndTheHeader) {
  for (const Change& change : changes) {
    // A fresh pair for each change, so that a difference can come from that one alone. Comparing
    // both ways shows that the order of the two objects does not matter.
    NamedRecord a, b;
    change.apply(b);
    EXPECT_EQ(a.Equals(b), change.staysEqual) << change.what;
    EXPECT_EQ(b.Equals(a), change.staysEqual) << change.what;
  }
  Record plain;
  NamedRecord named;
  EXPECT_FALSE(plain.Equals(named));  // another class
  EXPECT_FALSE(named.Equals(plain));
}

TEST(ObjectClassTest, IdentityClassesEqualOnlyThemselves) {
  Panel a, b;
  a.title = b.title = u"Main";
  EXPECT_TRUE(a.Equals(a));
  EXPECT_FALSE(a.Equals(b));
  // The clone carries the title over but is another object, so it is not equal to its source.
  auto copy = Owned<Panel>(a.Clone());
  EXPECT_EQ(copy->title, u"Main");
  EXPECT_FALSE(copy->Equals(a));
}

TEST(ObjectClassTest, AssignFromCopiesMembersOfItsKindOnly) {
  NamedRecord source;
  // Applies the whole table to one object, so the comparison after AssignFrom covers the listed
  // members at once. The cookie was set to 5 and must still be 0 in the target.
  for (const Change& change : changes) change.apply(source);
  NamedRecord target;
  EXPECT_EQ(target.AssignFrom(source), 1);
  EXPECT_TRUE(target.Equals(source));
  EXPECT_EQ(target.cookie, 0);

  Record base;
  // A derived object may be assigned to its base class: the members of Record and the header are
  // taken, and label has no place to go.
  EXPECT_EQ(base.AssignFrom(source), 1);  // a NamedRecord is a Record
  EXPECT_EQ(base.name, source.name);
  EXPECT_EQ(base.tag, 9);

  NamedRecord untouched;
  Panel foreign;
  foreign.tag = 4;
  // A refused assignment returns 0 and changes nothing, not even the header: the foreign tag of 4
  // does not arrive.
  EXPECT_EQ(untouched.AssignFrom(foreign), 0);
  EXPECT_EQ(untouched.AssignFrom(base), 0);  // a Record is not a NamedRecord
  EXPECT_TRUE(untouched.Equals(NamedRecord{}));
}

TEST(ObjectClassTest, CloneCreateNewAndResetKeepTheDynamicClass) {
  NamedRecord source;
  source.label = u"Z";
  source.tag = 3;
  source.cookie = 8;
  // Calls go through the base type to show that the object's real class decides what is made.
  const Record& asBase = source;
  auto clone = Owned<ObjectBase>(asBase.Clone());
  EXPECT_NE(clone.get(), &source);
  EXPECT_EQ(&clone->GetClassInfo(), &NamedRecord::StaticClassInfo());
  EXPECT_TRUE(clone->Equals(source));
  EXPECT_EQ(static_cast<NamedRecord&>(*clone).cookie, 0);

  auto fresh = Owned<ObjectBase>(asBase.CreateNew());
  EXPECT_TRUE(fresh->Equals(NamedRecord{}));

  // Puts the object back to its defaults, header included: label goes from "Z" to "A" and tag from
  // 3 to 0.
  source.Reset();
  EXPECT_TRUE(source.Equals(NamedRecord{}));
  EXPECT_EQ(source.tag, 0);
}

TEST(ObjectClassTest, IsKindOfFollowsTheBaseChain) {
  // The cases hold references, so the objects they name must outlive the table.
  struct Case {
    const ObjectBase& object;
    const ClassInfo& kind;
    bool expected;
  };
  const NamedRecord named;
  const Record record;
  const Panel panel;
  const Case cases[] = {
      {named, NamedRecord::StaticClassInfo(), true}, {named, Record::StaticClassInfo(), true},
      {named, ObjectBase::StaticClassInfo(), true},  {record, NamedRecord::StaticClassInfo(), false},
      {record, Record::StaticClassInfo(), true},     {panel, Record::StaticClassInfo(), false},
      {panel, ObjectBase::StaticClassInfo(), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.object.IsKindOf(c.kind), c.expected) << ToUtf8(c.kind.name);
  EXPECT_EQ(NamedRecord::StaticClassInfo().hash, HashClassName(u"NamedRecord"));
}

// A module built with hidden symbols has its own copy of a class's record.
TEST(ObjectClassTest, ClassRecordsFromAnotherModuleMatchByName) {
  // The copy has the same name and hash but another address, so a comparison of addresses alone
  // would fail to find it in the base chain.
  const ClassInfo copy = Record::StaticClassInfo();
  const ClassInfo other{u"Other", HashClassName(u"Other"), nullptr};
  const NamedRecord named;
  EXPECT_TRUE(named.IsKindOf(copy));
  EXPECT_FALSE(named.IsKindOf(other));
}

TEST(ObjectClassTest, StreamRoundTripRestoresStreamedMembers) {
  NamedRecord source;
  // The values test the edges of the format: a negative number, the bytes 0 and 255, an empty text
  // between two others and characters outside ASCII.
  source.count = -4;
  source.name = u"条码报表";
  source.data = {0, 255, 7};
  source.names = {u"a", u"", u"宋体"};
  source.ratio = 1.25;
  source.label = u"L";
  source.cookie = 99;
  ByteBlock bytes;
  ByteStream out(bytes);
  source.SaveToStream(out);
  ASSERT_FALSE(out.Failed());

  ByteStream in(bytes);
  NamedRecord loaded;
  loaded.LoadFromStream(in);
  EXPECT_FALSE(in.Failed());
  // The whole block must be used up. Bytes left over would mean that loading and saving disagree
  // about the layout.
  EXPECT_EQ(in.Position(), bytes.size());
  EXPECT_TRUE(loaded.Equals(source));
  EXPECT_EQ(loaded.cookie, 0);
}

TEST(ObjectClassTest, StreamWithoutDataOrFailedIsLeftAlone) {
  NamedRecord record;
  record.count = 5;
  // A stream without a block behind it: saving and loading do nothing, and neither counts as a
  // failure.
  ByteStream empty;
  record.SaveToStream(empty);
  record.LoadFromStream(empty);
  EXPECT_EQ(empty.Failure(), 0);

  ByteBlock bytes;
  ByteStream failed(bytes);
  // The failure is set before saving, so nothing may be written and the code -7 must not be
  // replaced by another.
  failed.SetFailure(-7);
  record.SaveToStream(failed);
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(failed.Failure(), -7);
}

TEST(ByteStreamTest, ShortTransferOfAFourByteValue) {
  uint32_t value = 0x01020304;
  ByteBlock bytes;
  ByteStream out(bytes);
  // The limit leaves room for 3 of the 4 bytes. A value is written whole or not at all, so the
  // block stays empty.
  out.SetWriteLimit(3);
  EXPECT_FALSE(out.WriteU32(value));
  EXPECT_EQ(out.Failure(), ByteStream::ShortTransfer);
  EXPECT_TRUE(bytes.empty());

  ByteBlock three = {1, 2, 3};
  ByteStream in(three);
  // The 77 shows whether a failed read touches its target. Three bytes are too few for the value,
  // so the target and the position both stay as they were.
  uint32_t read = 77;
  EXPECT_FALSE(in.ReadU32(read));
  EXPECT_EQ(in.Failure(), -3);
  EXPECT_EQ(read, 77u);
  EXPECT_EQ(in.Position(), 0u);

  ByteBlock four = {1, 2, 3, 4};
  ByteStream already(four);
  // Here the four bytes would be enough, but the earlier failure alone stops the read and keeps
  // its own code.
  already.SetFailure(-5);
  EXPECT_FALSE(already.ReadU32(read));
  EXPECT_EQ(already.Failure(), -5);
  EXPECT_EQ(already.Position(), 0u);
}

// A text count past the end of the data is refused before anything is allocated for it.
TEST(ByteStreamTest, TextCountPastTheEndFailsTheStream) {
  ByteBlock text = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 0};
  ByteStream textIn(text);
  // Holds a text beforehand to show that a refused load leaves the target unchanged instead of
  // emptying it.
  WideText name = u"kept";
  FieldTraits<WideText>::Load(textIn, name);
  EXPECT_EQ(textIn.Failure(), ByteStream::ShortTransfer);
  EXPECT_EQ(name, u"kept");
}

}  // namespace
