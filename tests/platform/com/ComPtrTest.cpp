/*
 * Follows reference counts through ComPtr's copies, moves and out-parameters, then checks that
 * class factories neither leak objects nor lose server locks. TrackedObject exposes its count,
 * which starts at 1 for its creator, so each owner shows as one more.
 */
#include <gtest/gtest.h>
#include <array>
#include "TestCounter.h"
#include "TestObjects.h"
#include "platform/com/ClassFactory.h"
#include "platform/com/ComPtr.h"

namespace {

TEST(ComPtr, EachOwnerHoldsExactlyOneReference) {
  TrackedObject object;
  {
    ComPtr<IUnknown> first(&object);
    EXPECT_EQ(object.count, 2u);
    ComPtr<IUnknown> copy = first;
    EXPECT_EQ(object.count, 3u);
    ComPtr<IUnknown> moved = std::move(copy);
    EXPECT_EQ(object.count, 3u);
    EXPECT_FALSE(copy);
    // The first assignment refills the emptied pointer and raises the count from 3 to 4; the
    // second must leave it at 4.
    copy = moved;
    copy = moved;  // the same pointer again takes nothing more
    EXPECT_EQ(object.count, 4u);
    copy = nullptr;
    EXPECT_EQ(object.count, 3u);
  }
  EXPECT_EQ(object.count, 1u);
}

TEST(ComPtr, AttachDetachAndOutParameters) {
  TrackedObject object;
  ComPtr<IUnknown> held;
  held.Attach(&object);  // takes over the creator's reference
  EXPECT_EQ(object.count, 1u);
  IUnknown* raw = held.Detach();
  EXPECT_EQ(raw, &object);
  EXPECT_EQ(object.count, 1u);

  held = ComPtr<IUnknown>(&object);
  EXPECT_EQ(object.count, 2u);
  // Emptying first keeps a callee that overwrites the slot from leaking the old reference.
  IUnknown** slot = held.GetAddressOf();
  EXPECT_EQ(object.count, 1u) << "GetAddressOf releases what was held";
  EXPECT_EQ(*slot, nullptr);

  ComPtr<IUnknown> source(&object);
  IUnknown* out = nullptr;
  ASSERT_EQ(source.CopyTo(&out), S_OK);
  // One each for the creator, source and out. The raw pointer has no owner object, so it is
  // released by hand.
  EXPECT_EQ(object.count, 3u);
  out->Release();
  source.Reset();
  EXPECT_EQ(object.count, 1u);
}

TEST(ComPtr, AsAsksForAnotherInterface) {
  ComPtr<IDispatch> counter;
  // Attach takes over the reference that new starts with; the constructor would add a second one
  // and leak the object.
  counter.Attach(new TestCounter());
  ComPtr<IConnectionPointContainer> container;
  EXPECT_EQ(counter.As(&container), S_OK);
  EXPECT_TRUE(container);
  ComPtr<IClassFactory> factory;
  EXPECT_EQ(counter.As(&factory), E_NOINTERFACE);
  EXPECT_FALSE(factory);
  ComPtr<IDispatch> empty;
  EXPECT_EQ(empty.As(&container), E_POINTER);
  EXPECT_FALSE(container) << "the destination is emptied first";
}

TEST(ClassFactory, ServesTheClassesOfItsTable) {
  constexpr std::array<ClassEntry, 1> Classes = {{{CLSID_TestCounter, &CreateComponent<TestCounter>}}};
  ComPtr<IClassFactory> factory;
  ASSERT_EQ(GetClassObjectFrom(Classes, CLSID_TestCounter, IID_IClassFactory, factory.GetVoidAddressOf()), S_OK);
  // Starts non-null so that the null check proves the output was cleared. IID_IDispatch merely
  // serves as an id that is not in the table.
  void* other = &factory;
  EXPECT_EQ(GetClassObjectFrom(Classes, IID_IDispatch, IID_IClassFactory, &other), CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(other, nullptr);

  ComPtr<IDispatch> object;
  ASSERT_EQ(factory->CreateInstance(nullptr, IID_IDispatch, object.GetVoidAddressOf()), S_OK);
  EXPECT_EQ(TestCounter::LiveObjects(), 1);
  ComPtr<IClassFactory> wrong;
  EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, wrong.GetVoidAddressOf()), E_NOINTERFACE);
  EXPECT_EQ(TestCounter::LiveObjects(), 1) << "an object refused by its interface is not kept";
  object.Reset();
  EXPECT_EQ(TestCounter::LiveObjects(), 0);

  // The lock count is shared by the whole process, so the checks compare against its starting
  // value instead of zero.
  const int32_t before = ClassFactory::ServerLocks();
  factory->LockServer(1);
  EXPECT_EQ(ClassFactory::ServerLocks(), before + 1);
  factory->LockServer(0);
  EXPECT_EQ(ClassFactory::ServerLocks(), before);
}

}  // namespace
