/*
 * Checks the per-thread slot that carries an error description from a failing component to its
 * caller. ReportError or SetErrorInfo fills the slot, and GetErrorInfo or TakeErrorDescription
 * empties it as it reads. Each test leaves the slot of the main thread empty, so nothing carries
 * over into the next one.
 */
#include <gtest/gtest.h>
#include <thread>
#include "TestCounter.h"
#include "TestObjects.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"

namespace {

// GetDescription hands over a BSTR, which is copied and then freed here.
std::u16string Description(IErrorInfo* info) {
  BSTR text = nullptr;
  EXPECT_EQ(info->GetDescription(&text), S_OK);
  std::u16string out = BstrToText(text);
  SysFreeString(text);
  return out;
}

TEST(ErrorInfo, ReportErrorLeavesTheDescriptionAndGetErrorInfoHandsItOver) {
  // The code passed in comes back unchanged, which lets a component report and return in one
  // statement.
  EXPECT_EQ(ReportError(E_INVALIDARG, IID_ITestCounter, u"Host", u"形状不存在"), E_INVALIDARG);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.GetAddressOf()), S_OK);
  ASSERT_TRUE(info);
  EXPECT_EQ(Description(info.Get()), u"形状不存在");
  BSTR source = nullptr;
  EXPECT_EQ(info->GetSource(&source), S_OK);
  EXPECT_EQ(BstrToText(source), u"Host");
  SysFreeString(source);
  GUID iid;
  EXPECT_EQ(info->GetGUID(&iid), S_OK);
  EXPECT_EQ(iid, IID_ITestCounter);

  // A non-null start value that is never dereferenced; it shows that the call writes null when
  // there is nothing to hand over.
  IErrorInfo* again = reinterpret_cast<IErrorInfo*>(&iid);
  EXPECT_EQ(GetErrorInfo(0, &again), S_FALSE) << "the first GetErrorInfo cleared it";
  EXPECT_EQ(again, nullptr);
}

TEST(ErrorInfo, EachThreadKeepsItsOwn) {
  ReportError(E_FAIL, IID_IDispatch, u"main thread's");
  // Differs from the expected S_FALSE, so the check also shows that the thread ran. The join makes
  // reading it afterwards free of a race.
  HRESULT seenElsewhere = E_UNEXPECTED;
  std::thread([&] {
    IErrorInfo* info = nullptr;
    seenElsewhere = GetErrorInfo(0, &info);
  }).join();
  EXPECT_EQ(seenElsewhere, S_FALSE);
  ComPtr<IErrorInfo> info;
  ASSERT_EQ(GetErrorInfo(0, info.GetAddressOf()), S_OK);
  EXPECT_EQ(Description(info.Get()), u"main thread's");
}

TEST(ErrorInfo, SetErrorInfoReplacesAndNullClears) {
  ComPtr<IErrorInfo> first;
  ASSERT_EQ(CreateErrorObject(IID_IDispatch, u"", u"first", first.GetAddressOf()), S_OK);
  EXPECT_EQ(SetErrorInfo(0, first.Get()), S_OK);
  EXPECT_EQ(SetErrorInfo(0, nullptr), S_OK);
  IErrorInfo* none = nullptr;
  EXPECT_EQ(GetErrorInfo(0, &none), S_FALSE);
  // The first argument is reserved, and anything but 0 is refused.
  EXPECT_EQ(SetErrorInfo(1, first.Get()), E_INVALIDARG);
}

// The description is returned only if the object supports error info for the interface that was
// called. Otherwise the text may come from an unrelated earlier call, so the result is empty.
TEST(ErrorInfo, TakeErrorDescriptionNeedsTheObjectsSupportForTheInterface) {
  auto* counter = new TestCounter();
  ReportError(E_FAIL, IID_ITestCounter, u"from the counter");
  EXPECT_EQ(TakeErrorDescription(static_cast<IDispatch*>(counter), IID_ITestCounter), u"from the counter");

  ReportError(E_FAIL, IID_ITestCounter, u"not for this interface");
  EXPECT_EQ(TakeErrorDescription(static_cast<IDispatch*>(counter), MakeGuid(0x12345678, 1, 2, 3, 4)), u"");

  // Answers IUnknown only, so the query for ISupportErrorInfo fails. It can live on the stack
  // because its Release does not delete.
  TrackedObject withoutSupport;
  ReportError(E_FAIL, IID_IUnknown, u"unsupported");
  EXPECT_EQ(TakeErrorDescription(&withoutSupport, IID_IUnknown), u"");
  IErrorInfo* left = nullptr;
  EXPECT_EQ(GetErrorInfo(0, &left), S_FALSE) << "taken even when not used";
  counter->Release();
}

}  // namespace
