#pragma once
#include <atomic>
#include <span>
#include <string>
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"

inline constexpr CLSID CLSID_TestCounter = MakeGuid(0x6D1A0C52, 0x3B7E, 0x4C11, 0x9A5E, 0x1F2D3C4B5A69);
inline constexpr IID IID_ITestCounter = MakeGuid(0x6D1A0C53, 0x3B7E, 0x4C11, 0x9A5E, 0x1F2D3C4B5A69);
inline constexpr IID DIID_TestCounterEvents = MakeGuid(0x6D1A0C54, 0x3B7E, 0x4C11, 0x9A5E, 0x1F2D3C4B5A69);

// Member ids of the test component; Value is its value property.
namespace counter {
enum : DISPID { Value = DISPID_VALUE, Name = 2, Child = 3, Add = 4, Sum = 5, Fail = 6, Count = 7, Twice = 8,
                Fire = 9, Item = 10 };
constexpr DISPID ValueEvent = 1;  // fired by Fire with the value and the name
}  // namespace counter

// A small component with every kind of member a late-bound caller binds: properties (plain,
// by-reference, indexed), methods (optional and variable arguments, by-reference parameter), a
// variable, a failing method and an event source.
class TestCounter final : public DispatchObject<TestCounter, IConnectionPointContainer, ISupportErrorInfo> {
public:
  static constexpr IID DispatchIid = IID_ITestCounter;
  static std::span<const DispatchMember<TestCounter>> DispatchMembers();

  TestCounter();
  ~TestCounter();

  HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) override;
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override;

  // Objects alive in this module, for leak checks.
  static int LiveObjects();

private:
  HRESULT GetValue(DispatchCall& call);
  HRESULT PutValue(DispatchCall& call);
  HRESULT GetName(DispatchCall& call);
  HRESULT PutName(DispatchCall& call);
  HRESULT GetChild(DispatchCall& call);
  HRESULT PutRefChild(DispatchCall& call);
  HRESULT Add(DispatchCall& call);
  HRESULT Sum(DispatchCall& call);
  HRESULT Fail(DispatchCall& call);
  HRESULT AccessCount(DispatchCall& call);
  HRESULT Twice(DispatchCall& call);
  HRESULT FireValue(DispatchCall& call);
  HRESULT Item(DispatchCall& call);

  int32_t value_ = 0;
  std::u16string name_;
  ComPtr<IDispatch> child_;
  int32_t count_ = 0;
  ConnectionPoint events_;
};
