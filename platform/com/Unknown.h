/*
 * Declares the object model's base contract: lifetime and interface lookup through IUnknown, and
 * late-bound calls through IDispatch, whose Invoke takes a member id, DISPATCH_* flags and a
 * DISPPARAMS block. The default member values make an untouched DISPPARAMS a call without
 * arguments.
 */
#pragma once
#include "platform/com/Bstr.h"
#include "platform/com/Guid.h"
#include "platform/com/Hresult.h"
#include "platform/com/Variant.h"

// The root interface of every component object. Interfaces are abstract classes whose virtual
// functions stand in slot order; they declare no destructor.
struct IUnknown {
  virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
  virtual uint32_t AddRef() = 0;
  // The caller must not use the pointer after giving up its own reference, since the object may be
  // gone.
  virtual uint32_t Release() = 0;
};

inline constexpr IID IID_IUnknown = MakeGuid(0x00000000, 0x0000, 0x0000, 0xC000, 0x000000000046);
inline constexpr IID IID_IDispatch = MakeGuid(0x00020400, 0x0000, 0x0000, 0xC000, 0x000000000046);

using DISPID = int32_t;
using LCID = uint32_t;
constexpr DISPID DISPID_UNKNOWN = -1;
constexpr DISPID DISPID_VALUE = 0;
constexpr DISPID DISPID_PROPERTYPUT = -3;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// Each kind is a separate bit, so kinds can be joined in one mask; INVOKEKIND takes its values
// from these.
constexpr uint16_t DISPATCH_METHOD = 1;
constexpr uint16_t DISPATCH_PROPERTYGET = 2;
constexpr uint16_t DISPATCH_PROPERTYPUT = 4;
constexpr uint16_t DISPATCH_PROPERTYPUTREF = 8;

// Arguments of a dispatch call, in reverse order; named arguments come first.
struct DISPPARAMS {
  // For a call f(a, b), rgvarg[0] holds b and rgvarg[1] holds a.
  VARIANT* rgvarg = nullptr;
  DISPID* rgdispidNamedArgs = nullptr;
  uint32_t cArgs = 0;
  uint32_t cNamedArgs = 0;
};

struct EXCEPINFO {
  uint16_t wCode = 0;
  uint16_t wReserved = 0;
  BSTR bstrSource = nullptr;
  BSTR bstrDescription = nullptr;
  BSTR bstrHelpFile = nullptr;
  uint32_t dwHelpContext = 0;
  void* pvReserved = nullptr;
  HRESULT (*pfnDeferredFillIn)(EXCEPINFO*) = nullptr;
  HRESULT scode = 0;
};

// Declared forward because TypeInfo.h includes this header.
struct ITypeInfo;

struct IDispatch : IUnknown {
  virtual HRESULT GetTypeInfoCount(uint32_t* count) = 0;
  virtual HRESULT GetTypeInfo(uint32_t index, LCID locale, ITypeInfo** info) = 0;
  virtual HRESULT GetIDsOfNames(REFIID iid, OLECHAR** names, uint32_t count, LCID locale, DISPID* ids) = 0;
  virtual HRESULT Invoke(DISPID id, REFIID iid, LCID locale, uint16_t flags, DISPPARAMS* params,
                         VARIANT* result, EXCEPINFO* exception, uint32_t* argError) = 0;
};
