/*
 * Checks how event sinks connect to a TestCounter's connection point, how events reach them and
 * how they are let go. The fixture holds one counter and its point; tests advise sinks on the
 * point and then fire an event through the counter's Invoke, or fire a point of their own
 * directly. The sinks are local variables while the point belongs to the fixture, so a test has to
 * unadvise them before it returns.
 */
#include <gtest/gtest.h>
#include "TestCounter.h"
#include "TestObjects.h"
#include "platform/com/ComPtr.h"

namespace {

class ConnectionPointTest : public testing::Test {
protected:
  void SetUp() override {
    ComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(counter_->QueryInterface(IID_IConnectionPointContainer, container.GetVoidAddressOf()), S_OK);
    ASSERT_EQ(container->FindConnectionPoint(DIID_TestCounterEvents, point_.GetAddressOf()), S_OK);
  }
  // The point is let go before the counter, and the live count then shows whether a test or the
  // point kept a reference to the counter.
  void TearDown() override {
    point_.Reset();
    counter_->Release();
    EXPECT_EQ(TestCounter::LiveObjects(), 0);
  }

  // Calls a counter member with at most one argument and expects success. A property put also
  // marks its argument as named with DISPID_PROPERTYPUT; other calls pass none by name.
  void Invoke(DISPID id, uint16_t flags, VARIANT* arg = nullptr) {
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{arg, flags == DISPATCH_PROPERTYPUT ? &named : nullptr, arg ? 1u : 0u,
                      flags == DISPATCH_PROPERTYPUT ? 1u : 0u};
    VARIANT result;
    ASSERT_EQ(counter_->Invoke(id, GUID_NULL, 0, flags, &params, &result, nullptr, nullptr), S_OK);
    VariantClear(&result);
  }

  // Holds the reference from new as a raw pointer, which TearDown releases.
  TestCounter* counter_ = new TestCounter();
  ComPtr<IConnectionPoint> point_;
};

TEST_F(ConnectionPointTest, ContainerFindsOnlyItsEventInterface) {
  ComPtr<IConnectionPointContainer> container;
  ASSERT_EQ(counter_->QueryInterface(IID_IConnectionPointContainer, container.GetVoidAddressOf()), S_OK);
  // An arbitrary non-null value that is never followed; it lets the null check prove that a failed
  // search clears the output.
  IConnectionPoint* other = reinterpret_cast<IConnectionPoint*>(this);
  EXPECT_EQ(container->FindConnectionPoint(IID_IDispatch, &other), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(other, nullptr);
  EXPECT_EQ(container->FindConnectionPoint(DIID_TestCounterEvents, nullptr), E_POINTER);

  IID iid;
  EXPECT_EQ(point_->GetConnectionInterface(&iid), S_OK);
  EXPECT_EQ(iid, DIID_TestCounterEvents);
  ComPtr<IConnectionPointContainer> back;
  ASSERT_EQ(point_->GetConnectionPointContainer(back.GetAddressOf()), S_OK);
  // The two pointers may differ in value for one object, so identity is compared instead of
  // addresses.
  EXPECT_TRUE(IsSameComObject(back.Get(), container.Get()));
}

TEST_F(ConnectionPointTest, CookiesStartAtOneAndAreNeverReused) {
  // A sink is accepted if it answers for the event interface or for plain IDispatch; the third
  // answers for neither.
  RecordingSink byEvents({DIID_TestCounterEvents});
  RecordingSink byDispatch({IID_IDispatch});
  RecordingSink neither({});
  uint32_t cookie = 77;
  ASSERT_EQ(point_->Advise(&byEvents, &cookie), S_OK);
  EXPECT_EQ(cookie, 1u);
  ASSERT_EQ(point_->Advise(&byDispatch, &cookie), S_OK);
  EXPECT_EQ(cookie, 2u);
  EXPECT_EQ(point_->Advise(&neither, &cookie), CONNECT_E_CANNOTCONNECT);
  // A refused sink sets the cookie to 0, keeps no reference and uses up no number: the next
  // accepted sink gets 3, even though 1 is free again by then.
  EXPECT_EQ(cookie, 0u);
  EXPECT_EQ(neither.count, 1u);
  EXPECT_EQ(point_->Advise(nullptr, &cookie), E_POINTER);
  EXPECT_EQ(point_->Advise(&byEvents, nullptr), E_POINTER);

  EXPECT_EQ(point_->Unadvise(1), S_OK);
  EXPECT_EQ(byEvents.count, 1u) << "Unadvise releases the sink";
  ASSERT_EQ(point_->Advise(&byEvents, &cookie), S_OK);
  EXPECT_EQ(cookie, 3u);
  EXPECT_EQ(point_->Unadvise(3), S_OK);
  EXPECT_EQ(point_->Unadvise(2), S_OK);
  EXPECT_EQ(byDispatch.count, 1u);
}

TEST_F(ConnectionPointTest, UnadviseOfUnknownCookiesFails) {
  RecordingSink sink({IID_IDispatch});
  uint32_t cookie = 0;
  ASSERT_EQ(point_->Advise(&sink, &cookie), S_OK);
  // 0 is never handed out, and 2 would be the next cookie but has not been issued yet.
  for (uint32_t unknown : {0u, 2u, 0xFFFFFFFFu}) EXPECT_EQ(point_->Unadvise(unknown), CONNECT_E_NOCONNECTION) << unknown;
  EXPECT_EQ(point_->Unadvise(cookie), S_OK);
  EXPECT_EQ(point_->Unadvise(cookie), CONNECT_E_NOCONNECTION);
}

TEST_F(ConnectionPointTest, FireCallsEverySinkWithArgumentsInReverseOrder) {
  RecordingSink first({IID_IDispatch});
  RecordingSink second({DIID_TestCounterEvents});
  uint32_t cookie1 = 0, cookie2 = 0;
  ASSERT_EQ(point_->Advise(&first, &cookie1), S_OK);
  ASSERT_EQ(point_->Advise(&second, &cookie2), S_OK);
  VARIANT value;
  value.vt = VT_I4;
  value.lVal = 12;
  Invoke(counter::Value, DISPATCH_PROPERTYPUT, &value);
  Invoke(counter::Fire, DISPATCH_METHOD);
  for (RecordingSink* sink : {&first, &second}) {
    ASSERT_EQ(sink->calls.size(), 1u);
    EXPECT_EQ(sink->calls[0].id, counter::ValueEvent);
    ASSERT_EQ(sink->calls[0].args.size(), 2u);
    // IDispatch passes arguments last to first, so the event's first argument, the value 12, is
    // found at index 1.
    EXPECT_EQ(sink->calls[0].args[0].vt, VT_BSTR) << "the last declared argument comes first";
    EXPECT_EQ(sink->calls[0].args[1].vt, VT_I4);
    EXPECT_EQ(sink->calls[0].args[1].lVal, 12);
  }
  ASSERT_EQ(point_->Unadvise(cookie1), S_OK);
  Invoke(counter::Fire, DISPATCH_METHOD);
  EXPECT_EQ(first.calls.size(), 1u);
  EXPECT_EQ(second.calls.size(), 2u);
  // The sink is about to go out of scope while the point lives on until TearDown.
  point_->Unadvise(cookie2);
}

TEST_F(ConnectionPointTest, SinkMayUnadviseItselfWhileBeingCalled) {
  RecordingSink sink({IID_IDispatch});
  RecordingSink other({IID_IDispatch});
  uint32_t cookie = 0, otherCookie = 0;
  ASSERT_EQ(point_->Advise(&sink, &cookie), S_OK);
  ASSERT_EQ(point_->Advise(&other, &otherCookie), S_OK);
  sink.context = point_.Get();
  // The fixed cookie 1 is right because this sink is the first one advised on a fresh point.
  // Removing it changes the list of sinks in the middle of the call, yet the second sink must
  // still be reached.
  sink.onInvoke = [](RecordingSink& self) { static_cast<IConnectionPoint*>(self.context)->Unadvise(1); };
  Invoke(counter::Fire, DISPATCH_METHOD);
  EXPECT_EQ(sink.calls.size(), 1u);
  EXPECT_EQ(other.calls.size(), 1u) << "the sinks of this call are all reached";
  EXPECT_EQ(sink.count, 1u);
  Invoke(counter::Fire, DISPATCH_METHOD);
  EXPECT_EQ(sink.calls.size(), 1u);
  point_->Unadvise(otherCookie);
}

TEST_F(ConnectionPointTest, FireAnswersTheFirstFailureAfterCallingEverySink) {
  // A separate point on the stack, so that the result of Fire can be read directly instead of
  // through the counter's Invoke.
  ConnectionPoint point(counter_, DIID_TestCounterEvents);
  RecordingSink failing({IID_IDispatch});
  RecordingSink fine({IID_IDispatch});
  failing.answer = E_FAIL;
  uint32_t cookie = 0;
  // The failing sink goes first, so the call recorded by the other one proves that a failure does
  // not stop the round.
  point.Advise(&failing, &cookie);
  point.Advise(&fine, &cookie);
  EXPECT_EQ(point.Fire(5), E_FAIL);
  EXPECT_EQ(fine.calls.size(), 1u);
  // Drops both sinks without their cookies, of which only the second is still known. With no sinks
  // left, Fire has nothing that can fail and answers S_OK.
  point.UnadviseAll();
  EXPECT_EQ(failing.count, 1u);
  EXPECT_EQ(point.Fire(5), S_OK);
}

}  // namespace
