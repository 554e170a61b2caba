/*
 * Fires event bindings at a shared target and checks that handlers run on a live owner, that
 * dropped events return 0, and that a teardown waits for deliveries on other threads. Fire reaches
 * Handle, which casts the owner back and runs the function the test stored in it. Afterwards the
 * tests look at the target's nesting count, delivery lock and reference count, which must be back
 * at rest however the delivery ended. Tests with several threads fix the order of steps with
 * latches and use a timed wait to show that a thread is held up.
 */
#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <stdexcept>
#include <thread>
#include <vector>
#include "platform/framework/events/EventBinding.h"
#include "platform/framework/core/ObjectBase.h"
#include "platform/framework/events/SharedEventTarget.h"

namespace {

using namespace std::chrono_literals;

// An owner whose handler runs whatever the test gives it.
struct Owner : ObjectBase {
  std::function<int(Owner&, int32_t tag)> onEvent;
  // Atomic because the stress test raises it from four threads while the main thread polls it.
  std::atomic<int> calls{0};
  // Cleared between the detach and the delete in the stress test, so a late handler fails the
  // check in Handle.
  std::atomic<bool> alive{true};
};

// Gives 1 when the test stored no function. A result of 0 from Fire can then be read as a dropped
// delivery.
int Handle(ObjectBase* owner, ObjectBase*, int32_t tag) {
  auto& o = static_cast<Owner&>(*owner);
  EXPECT_TRUE(o.alive.load()) << "handler ran on a torn-down owner";
  ++o.calls;
  return o.onEvent ? o.onEvent(o, tag) : 1;
}

// A target with its owner and one binding to it; the test's reference is given back at the end.
class EventDeliveryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The target starts with one reference, the test's own; the binding adds the second, hence the
    // count of 2 checked later.
    target = SharedEventTarget::Create(&owner);
    binding.Bind(Handle, target, 7);
  }
  void TearDown() override {
    // Unbinding gives back the binding's reference first, so the Release below drops the last one.
    binding.Bind(nullptr, nullptr, 0);
    target->Release();
  }
  // True when `done` is still false after a while: the other thread is held up.
  static bool StaysBlocked(const std::atomic<bool>& done) {
    // A slow machine cannot make this check fail: a thread that has not got far yet leaves the
    // flag false as well.
    std::this_thread::sleep_for(100ms);
    return !done.load();
  }

  Owner owner;
  SharedEventTarget* target = nullptr;
  EventBinding<> binding;
};

TEST_F(EventDeliveryTest, DeliveryPassesOwnerTagAndResult) {
  // Differs from the bound tag 7, so the comparison also proves that the handler ran.
  int32_t seenTag = -1;
  owner.onEvent = [&](Owner&, int32_t tag) { seenTag = tag; return 42; };
  EXPECT_EQ(binding.Fire(nullptr), 42);
  EXPECT_EQ(seenTag, 7);
  EXPECT_EQ(target->NestingCount(), 0);
  EXPECT_FALSE(target->DeliveryLockHeld());
  EXPECT_EQ(target->RefCount(), 2);
}

TEST_F(EventDeliveryTest, TeardownWaitsForDeliveryOnAnotherThread) {
  std::latch entered(1), release(1);
  std::atomic<bool> detached{false};
  owner.onEvent = [&](Owner& o, int32_t) {
    entered.count_down();
    release.wait();
    // Runs while the other thread is inside DetachOwner, which may neither return nor clear the
    // owner before this handler ends.
    EXPECT_FALSE(detached.load());
    EXPECT_EQ(target->Owner(), &o);
    return 1;
  };
  std::thread deliverer([&] { EXPECT_EQ(binding.Fire(nullptr), 1); });
  // Without this wait the teardown could win the race, and the delivery would be dropped with 0
  // instead of returning 1.
  entered.wait();
  std::thread teardown([&] {
    target->DetachOwner();
    detached = true;
  });
  EXPECT_TRUE(StaysBlocked(detached));
  release.count_down();
  deliverer.join();
  teardown.join();
  EXPECT_TRUE(detached.load());
  EXPECT_EQ(target->Owner(), nullptr);
}

// A held lock with a nesting count of 0 means there is no delivery to join, so Fire must give up
// at once. If it waited for the lock, the test would hang, because the holder is let go only after
// Fire has returned.
TEST_F(EventDeliveryTest, DeliveryIsDroppedWhileLockIsHeldElsewhereWithNoneCounted) {
  std::latch locked(1), unlock(1);
  std::thread teardown([&] {
    target->LockDelivery();
    locked.count_down();
    unlock.wait();
    target->UnlockDelivery();
  });
  locked.wait();
  const int32_t refs = target->RefCount();
  EXPECT_EQ(binding.Fire(nullptr), 0);
  EXPECT_EQ(owner.calls.load(), 0);
  EXPECT_EQ(target->NestingCount(), 0);
  EXPECT_EQ(target->RefCount(), refs);
  unlock.count_down();
  teardown.join();
  // The owner was never detached, so the same binding delivers again once the lock is free.
  EXPECT_EQ(binding.Fire(nullptr), 1);
  EXPECT_EQ(owner.calls.load(), 1);
}

TEST_F(EventDeliveryTest, HandlerFiringTheSameTargetNestsOnItsThread) {
  std::vector<int> counts;
  owner.onEvent = [&](Owner&, int32_t) {
    counts.push_back(target->NestingCount());
    // Stops the recursion at depth two: the inner call makes the size 2 and does not fire again.
    if (counts.size() == 1) {
      EXPECT_EQ(binding.Fire(nullptr), 5);
    }
    // In the outer call this comes after the nested delivery has ended, which must not have given
    // up the lock.
    EXPECT_TRUE(target->DeliveryLockHeld());
    return 5;
  };
  EXPECT_EQ(binding.Fire(nullptr), 5);
  EXPECT_EQ(counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(target->NestingCount(), 0);
  EXPECT_FALSE(target->DeliveryLockHeld());
}

TEST_F(EventDeliveryTest, AfterTheOwnerIsGoneNothingIsCalled) {
  target->DetachOwner();
  // Taken after the detach, so the comparison covers the dropped delivery alone.
  const int32_t refs = target->RefCount();
  EXPECT_EQ(binding.Fire(nullptr), 0);
  EXPECT_EQ(owner.calls.load(), 0);
  EXPECT_EQ(target->RefCount(), refs);
  EXPECT_EQ(target->NestingCount(), 0);
  EXPECT_FALSE(target->DeliveryLockHeld());
}

TEST_F(EventDeliveryTest, OwnerTornDownInsideItsOwnHandler) {
  owner.onEvent = [&](Owner&, int32_t) {
    target->DetachOwner();  // must not wait for the delivery it runs in
    return 3;
  };
  // The running delivery still hands its result 3 to the caller; the next one finds no owner and
  // gives 0, so the call count stays at 1.
  EXPECT_EQ(binding.Fire(nullptr), 3);
  EXPECT_EQ(binding.Fire(nullptr), 0);
  EXPECT_EQ(owner.calls.load(), 1);
  EXPECT_FALSE(target->DeliveryLockHeld());
}

TEST_F(EventDeliveryTest, ThrowingHandlerStillEndsItsDelivery) {
  owner.onEvent = [](Owner&, int32_t) -> int { throw std::runtime_error("host call failed"); };
  const int32_t refs = target->RefCount();
  // The exception passes through Fire to the caller, so the count, the lock and any reference
  // taken for the delivery must be given back while the stack unwinds.
  EXPECT_THROW(binding.Fire(nullptr), std::runtime_error);
  EXPECT_EQ(target->NestingCount(), 0);
  EXPECT_FALSE(target->DeliveryLockHeld());
  EXPECT_EQ(target->RefCount(), refs);
}

// A delivery that joins one in progress on another thread, then tears the owner down from its
// handler, waits for the other delivery only.
TEST_F(EventDeliveryTest, TeardownInsideAJoinedDeliveryWaitsOnlyForTheOtherThread) {
  std::latch firstEntered(1), secondStarted(1), releaseFirst(1);
  std::atomic<bool> firstDone{false}, detached{false};
  owner.onEvent = [&](Owner&, int32_t tag) {
    // Both bindings share one target and one handler; the tag tells the deliveries apart.
    if (tag == 1) {
      firstEntered.count_down();
      releaseFirst.wait();
      // Set before the first handler returns, so it must be true once DetachOwner comes back on
      // the other thread.
      firstDone = true;
    } else {
      secondStarted.count_down();
      target->DetachOwner();
      EXPECT_TRUE(firstDone.load());
      detached = true;
    }
    return tag;
  };
  EventBinding<> second;
  second.Bind(Handle, target, 2);
  binding.Bind(Handle, target, 1);
  std::thread first([&] { EXPECT_EQ(binding.Fire(nullptr), 1); });
  firstEntered.wait();
  std::thread joiner([&] { EXPECT_EQ(second.Fire(nullptr), 2); });
  secondStarted.wait();
  EXPECT_TRUE(StaysBlocked(detached));
  releaseFirst.count_down();
  first.join();
  joiner.join();
  EXPECT_TRUE(detached.load());
  EXPECT_FALSE(target->DeliveryLockHeld());
}

// The thread that took the lock finishes its delivery while another thread's joined delivery still
// runs; a teardown on the first thread then waits for the second.
TEST_F(EventDeliveryTest, TeardownAfterOwnDeliveryWaitsForJoinedDelivery) {
  std::latch secondEntered(1), releaseSecond(1);
  std::atomic<bool> detached{false};
  EventBinding<> second;
  second.Bind(Handle, target, 2);
  binding.Bind(Handle, target, 1);
  std::thread joiner;
  owner.onEvent = [&](Owner& o, int32_t tag) {
    if (tag == 1) {
      joiner = std::thread([&] { EXPECT_EQ(second.Fire(nullptr), 2); });
      // Keeps the first delivery open until the second is inside its handler, so the two overlap
      // and the second joins the first.
      secondEntered.wait();
    } else {
      secondEntered.count_down();
      releaseSecond.wait();
      EXPECT_FALSE(detached.load());
      EXPECT_EQ(target->Owner(), &o);
    }
    return tag;
  };
  std::thread first([&] {
    EXPECT_EQ(binding.Fire(nullptr), 1);
    // This thread's own delivery is over, yet the joined one still runs on the owner, so the call
    // has to wait for it.
    target->DetachOwner();
    detached = true;
  });
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(StaysBlocked(detached));
  releaseSecond.count_down();
  first.join();
  // The joiner thread is assigned inside the first thread's handler, so it may be touched only
  // after that thread has been joined.
  joiner.join();
  EXPECT_TRUE(detached.load());
}

// Many threads deliver while the owner is torn down and destroyed: no handler may run on it after
// the teardown has returned (the sanitizers see a use after free otherwise).
TEST(EventDeliveryStress, TeardownAmidConcurrentDeliveries) {
  auto* owner = new Owner;
  SharedEventTarget* target = SharedEventTarget::Create(owner);
  EventBinding<> binding;
  binding.Bind(Handle, target, 0);
  std::atomic<bool> stop{false};
  std::atomic<int> dropped{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      while (!stop.load())
        if (binding.Fire(nullptr) == 0) ++dropped;
    });
  while (owner->calls.load() < 200) std::this_thread::yield();
  // Reached after 200 handler calls, so the teardown falls among running deliveries.
  target->DetachOwner();
  owner->alive = false;
  delete owner;
  while (dropped.load() < 200) std::this_thread::yield();
  // By now 200 events were dropped, so the threads have also fired at the target without its
  // owner.
  stop = true;
  for (auto& t : threads) t.join();
  EXPECT_EQ(target->NestingCount(), 0);
  EXPECT_FALSE(target->DeliveryLockHeld());
  EXPECT_EQ(target->RefCount(), 2);
  binding.Bind(nullptr, nullptr, 0);
  EXPECT_EQ(target->RefCount(), 1);
  target->Release();
}

// Rebinding takes a reference on a new target only and gives back the one it replaces.
TEST(EventBindingTest, BindingReplacesAndReleasesTargets) {
  Owner owner;
  SharedEventTarget* first = SharedEventTarget::Create(&owner);
  SharedEventTarget* second = SharedEventTarget::Create(&owner);
  {
    EventBinding<> binding;
    EXPECT_EQ(binding.Fire(nullptr), 0);
    struct Step {
      SharedEventTarget* target;
      int32_t firstRefs, secondRefs;
    };
    // Binding the same target again leaves its count at 2; moving to the second takes the first
    // back to 1; a null target leaves both at 1.
    const Step steps[] = {{first, 2, 1}, {first, 2, 1}, {second, 1, 2}, {nullptr, 1, 1}, {first, 2, 1}};
    for (const Step& step : steps) {
      binding.Bind(Handle, step.target, 0);
      EXPECT_EQ(first->RefCount(), step.firstRefs);
      EXPECT_EQ(second->RefCount(), step.secondRefs);
      EXPECT_EQ(binding.Target(), step.target);
    }
    // A handler without a target does not count as bound.
    binding.Bind(Handle, nullptr, 0);
    EXPECT_FALSE(binding.IsBound());
    EXPECT_EQ(binding.Fire(nullptr), 0);
    // Leaves the binding bound at the end of the scope, so its destructor has a reference to give
    // back.
    binding.Bind(Handle, second, 0);
    const EventBinding<> copy(binding);  // a copy starts empty
    EXPECT_FALSE(copy.IsBound());
  }
  EXPECT_EQ(second->RefCount(), 1);  // the binding's destructor gave its reference back
  EXPECT_EQ(owner.calls.load(), 0);
  first->Release();
  second->Release();
}

int HandleCommand(ObjectBase* owner, ObjectBase* sender, int32_t, WideText command) {
  EXPECT_EQ(sender, owner);
  return command == u"Doradav2" ? 0 : 1;
}

TEST(EventBindingTest, EventArgumentsReachTheHandler) {
  Owner owner;
  SharedEventTarget* target = SharedEventTarget::Create(&owner);
  EventBinding<WideText> binding;
  binding.Bind(HandleCommand, target, 0);
  // Here 0 is the handler's own answer, not a dropped event; the 1 for the other text shows that
  // the handler is reached.
  EXPECT_EQ(binding.Fire(&owner, u"Doradav2"), 0);
  EXPECT_EQ(binding.Fire(&owner, u"Other"), 1);
  binding.Bind(nullptr, nullptr, 0);
  target->Release();
}

}  // namespace
