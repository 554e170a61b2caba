#pragma once
#include <span>
#include <string>
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/ErrorInfo.h"

// A component with one member of every shape the late-bound call binds, which records what the
// last call handed it.
class FakeComponent final : public DispatchObject<FakeComponent, ISupportErrorInfo> {
public:
  static std::span<const DispatchMember<FakeComponent>> DispatchMembers();

  int32_t value = 7;
  int32_t count = 3;
  std::u16string name;
  bool flag = true;
  ComPtr<IDispatch> child;
  ComPtr<IDispatch> link;
  ComPtr<IUnknown> held;
  // What the last call saw.
  uint16_t invokeKind = 0;
  VARTYPE argType = VT_EMPTY;
  int32_t argValue = 0;

private:
  HRESULT Value(DispatchCall& call);
  HRESULT Name(DispatchCall& call);
  HRESULT Child(DispatchCall& call);
  HRESULT Add(DispatchCall& call);
  HRESULT Sum(DispatchCall& call);
  HRESULT Count(DispatchCall& call);
  HRESULT Link(DispatchCall& call);
  HRESULT Twice(DispatchCall& call);
  HRESULT Raise(DispatchCall& call);
  HRESULT Go(DispatchCall& call);
  HRESULT Flag(DispatchCall& call);
  HRESULT Text(DispatchCall& call);
  HRESULT Holder(DispatchCall& call);
  HRESULT Any(DispatchCall& call);
  HRESULT Sink(DispatchCall& call);
};

// An object that answers neither IDispatch nor anything else but IUnknown.
class PlainObject final : public IUnknown {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override;

private:
  uint32_t count_ = 1;
};

// A dispatch object without type information.
class UntypedDispatch final : public IDispatch {
public:
  HRESULT QueryInterface(REFIID iid, void** object) override;
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override;
  HRESULT GetTypeInfoCount(uint32_t* count) override;
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override;
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*, uint32_t*) override {
    return E_NOTIMPL;
  }

private:
  uint32_t count_ = 1;
};
