#pragma once
#include <atomic>
#include <memory>
#include <new>
#include "platform/com/ErrorInfo.h"
#include "platform/hostapp/HostFailure.h"
#include "platform/hostapp/HostState.h"

namespace hostapp {

// What every automation object of the host shares: a reference count starting at 1, the
// interface it implements (also as IUnknown and IDispatch; vtable calls only, no type
// information), error information for that interface, and the guard that logs each operation,
// applies planned failures and turns a HostFailure into a failed HRESULT with a description.
template <typename Derived, typename Interface>
class HostObject : public Interface, public ISupportErrorInfo {
public:
  explicit HostObject(std::shared_ptr<HostState> state) : state_(std::move(state)) {}
  virtual ~HostObject() = default;
  HostObject(const HostObject&) = delete;
  HostObject& operator=(const HostObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == Interface::Iid)
      *object = static_cast<Interface*>(this);
    else if (iid == IID_ISupportErrorInfo)
      *object = static_cast<ISupportErrorInfo*>(this);
    else
      return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  uint32_t AddRef() override { return ++references_; }
  uint32_t Release() override {
    uint32_t left = --references_;
    if (left == 0) delete this;
    return left;
  }

  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t, LCID, ITypeInfo** info) override {
    if (info) *info = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetIDsOfNames(REFIID, OLECHAR**, uint32_t, LCID, DISPID*) override { return E_NOTIMPL; }
  HRESULT Invoke(DISPID, REFIID, LCID, uint16_t, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                 uint32_t*) override {
    return E_NOTIMPL;
  }

  HRESULT InterfaceSupportsErrorInfo(REFIID iid) override {
    return iid == Interface::Iid ? S_OK : S_FALSE;
  }

  // The object behind one of this class's interfaces; null for anybody else's object.
  static Derived* From(Interface* pointer) { return dynamic_cast<Derived*>(pointer); }

protected:
  template <typename Body>
  HRESULT Run(const char* operation, Body&& body) {
    try {
      state_->faults.Enter(operation);
      body();
      return S_OK;
    } catch (const HostFailure& failure) {
      return ReportError(failure.code, Interface::Iid, failure.description);
    } catch (const std::bad_alloc&) {
      return ReportError(E_OUTOFMEMORY, Interface::Iid, u"Out of memory.");
    }
  }

  // Zeroes the out-parameter, runs the body and stores what it gives.
  template <typename T, typename Body>
  HRESULT Get(const char* operation, T* out, Body&& body) {
    if (out) *out = T{};
    return Run(operation, [&] {
      if (!out) Fail(E_POINTER, u"The result pointer is null.");
      *out = body();
    });
  }

  HostState& State() const { return *state_; }
  const std::shared_ptr<HostState>& SharedState() const { return state_; }

private:
  std::shared_ptr<HostState> state_;
  std::atomic<uint32_t> references_{1};
};

}  // namespace hostapp
