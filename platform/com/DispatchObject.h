#pragma once
#include <array>
#include <atomic>
#include <span>
#include <vector>
#include "platform/com/DispatchTable.h"
#include "platform/com/InterfaceId.h"

// One row of a component's member table: what the member is and which member function serves it.
template <typename T>
struct DispatchMember {
  MemberDesc desc;
  HRESULT (T::*handler)(DispatchCall& call);
};

// A component object whose IDispatch, type information and reference count come from its member
// table. The component derives from it, lists any further interfaces it implements as `Extra`
// (each with an InterfaceId), and provides
//
//   static std::span<const DispatchMember<Component>> DispatchMembers();
//
// and optionally `static constexpr IID DispatchIid` (its own dispatch interface, answered by
// QueryInterface and named in the type information) and `HRESULT QueryOther(REFIID, void**)` for
// interfaces chosen at run time (it must AddRef what it hands out). The object starts with one
// reference, owned by its creator.
template <typename Derived, typename... Extra>
class DispatchObject : public IDispatch, public Extra... {
public:
  DispatchObject() = default;
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch || IsOwnDispatchIid(iid))
      *object = static_cast<IDispatch*>(this);
    else
      ((iid == IidOf<Extra> ? (*object = static_cast<Extra*>(this), true) : false) || ...);
    if (*object) {
      AddRef();
      return S_OK;
    }
    if constexpr (requires(Derived& d, REFIID i, void** o) { d.QueryOther(i, o); })
      return static_cast<Derived*>(this)->QueryOther(iid, object);
    return E_NOINTERFACE;
  }
  uint32_t AddRef() override { return ++count_; }
  uint32_t Release() override {
    const uint32_t left = --count_;
    if (left == 0) delete static_cast<Derived*>(this);
    return left;
  }

  HRESULT GetTypeInfoCount(uint32_t* count) override {
    if (!count) return E_INVALIDARG;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(uint32_t index, LCID, ITypeInfo** info) override { return Table().GetTypeInfo(index, info); }
  HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, uint32_t count, LCID, DISPID* ids) override {
    return Table().GetIDsOfNames(iid, names, count, ids);
  }
  HRESULT Invoke(DISPID id, REFIID iid, LCID, uint16_t flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, uint32_t* argError) override {
    const DispatchTable& table = Table();
    DispatchCall call;
    size_t row = 0;
    if (HRESULT hr = table.Prepare(id, iid, flags, params, result, exception, argError, call, row); Failed(hr)) return hr;
    const HRESULT handled = (static_cast<Derived*>(this)->*(Derived::DispatchMembers()[row].handler))(call);
    return DispatchTable::Finish(handled, call, exception);
  }

  // Serves ISupportErrorInfo when the component lists it: its dispatch interfaces report errors.
  HRESULT InterfaceSupportsErrorInfo(REFIID iid) {
    return (iid == IID_IDispatch || IsOwnDispatchIid(iid)) ? S_OK : S_FALSE;
  }

  // The table behind every object of the class; made once and kept for the process.
  static const DispatchTable& Table() {
    static const DispatchTable* table = MakeTable();
    return *table;
  }

protected:
  ~DispatchObject() = default;
  uint32_t ReferenceCount() const { return count_.load(); }

private:
  static bool IsOwnDispatchIid(REFIID iid) {
    if constexpr (requires { Derived::DispatchIid; })
      return iid == Derived::DispatchIid;
    else
      return false;
  }
  static const DispatchTable* MakeTable() {
    std::vector<MemberDesc> descs;
    for (const DispatchMember<Derived>& m : Derived::DispatchMembers()) descs.push_back(m.desc);
    if constexpr (requires { Derived::DispatchIid; })
      return new DispatchTable(descs, Derived::DispatchIid);
    else
      return new DispatchTable(descs, GUID_NULL);
  }

  std::atomic<uint32_t> count_{1};
};
