#pragma once
#include <string_view>
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

// The description that goes with a failure, handed from the failing object to its caller through
// the calling thread.
struct IErrorInfo : IUnknown {
  virtual HRESULT GetGUID(GUID* iid) = 0;
  virtual HRESULT GetSource(BSTR* source) = 0;
  virtual HRESULT GetDescription(BSTR* description) = 0;
  virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
  virtual HRESULT GetHelpContext(uint32_t* helpContext) = 0;
};

// Answers S_OK for the interfaces whose failures come with an IErrorInfo, S_FALSE otherwise.
struct ISupportErrorInfo : IUnknown {
  virtual HRESULT InterfaceSupportsErrorInfo(REFIID iid) = 0;
};

inline constexpr IID IID_IErrorInfo = MakeGuid(0x1CF2B120, 0x547D, 0x101B, 0x8E65, 0x08002B2BD119);
inline constexpr IID IID_ISupportErrorInfo = MakeGuid(0xDF0B3D60, 0x548F, 0x101B, 0x8E65, 0x08002B2BD119);

template <>
struct InterfaceId<IErrorInfo> {
  static constexpr const IID& value = IID_IErrorInfo;
};
template <>
struct InterfaceId<ISupportErrorInfo> {
  static constexpr const IID& value = IID_ISupportErrorInfo;
};

// A new error object (one reference for the caller) with the interface id, source and description.
HRESULT CreateErrorObject(REFIID iid, std::u16string_view source, std::u16string_view description, IErrorInfo** out);

// The calling thread's error object: SetErrorInfo replaces it (null clears), GetErrorInfo hands it
// over to the caller and clears it, S_FALSE with a null out-pointer when there is none.
HRESULT SetErrorInfo(uint32_t reserved, IErrorInfo* info);
HRESULT GetErrorInfo(uint32_t reserved, IErrorInfo** info);

// For components failing a call: leaves a description for the caller and returns `code`.
HRESULT ReportError(HRESULT code, REFIID iid, std::u16string_view description);
HRESULT ReportError(HRESULT code, REFIID iid, std::u16string_view source, std::u16string_view description);

// The description the object left for a failed call on interface `iid`, when it supports error
// information for that interface; empty otherwise. Clears the thread's error object either way.
std::u16string TakeErrorDescription(IUnknown* object, REFIID iid);
