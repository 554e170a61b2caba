#pragma once
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>
#include "platform/com/InterfaceId.h"
#include "platform/com/Unknown.h"

// Type information of a dispatch interface: what a late-bound caller needs to bind a member name
// to a property get, put or put-by-reference, a method or a variable, and to pass its arguments.

enum INVOKEKIND : uint16_t {
  INVOKE_FUNC = DISPATCH_METHOD,
  INVOKE_PROPERTYGET = DISPATCH_PROPERTYGET,
  INVOKE_PROPERTYPUT = DISPATCH_PROPERTYPUT,
  INVOKE_PROPERTYPUTREF = DISPATCH_PROPERTYPUTREF,
};

enum DESCKIND : uint16_t { DESCKIND_NONE = 0, DESCKIND_FUNCDESC = 1, DESCKIND_VARDESC = 2 };

enum ParamFlag : uint16_t { ParamByRef = 1, ParamOptional = 2 };

// One declared parameter: its type and whether it is passed by reference or may be omitted.
// VT_DISPATCH and VT_UNKNOWN declare interface parameters; VT_VARIANT takes any value.
struct ParamDesc {
  VARTYPE type = VT_VARIANT;
  uint16_t flags = 0;

  constexpr bool IsInterface() const { return type == VT_DISPATCH || type == VT_UNKNOWN; }
  constexpr bool IsByRef() const { return (flags & ParamByRef) != 0; }
  constexpr bool IsOptional() const { return (flags & ParamOptional) != 0; }
};

inline constexpr size_t MaxMemberParams = 8;

enum class ArgumentList : uint8_t { Fixed, Variable };

// One member. A function has one invoke kind; the parameters of a property put or put-by-reference
// end with the value put. A variable has no parameters; `type` is its type (VT_ARRAY may be set),
// and for a function the type of its result (VT_EMPTY for none). With a variable argument list,
// arguments beyond the declared ones take the type of the last declared parameter.
// The name must outlive every type information made from the member (a literal, typically).
struct MemberDesc {
  std::u16string_view name;
  DISPID memid = DISPID_UNKNOWN;
  DESCKIND kind = DESCKIND_FUNCDESC;
  uint16_t invkind = INVOKE_FUNC;
  VARTYPE type = VT_EMPTY;
  uint8_t paramCount = 0;
  ArgumentList arguments = ArgumentList::Fixed;
  std::array<ParamDesc, MaxMemberParams> params{};

  constexpr std::span<const ParamDesc> Params() const { return {params.data(), paramCount}; }
  constexpr bool IsFunction() const { return kind == DESCKIND_FUNCDESC; }
  constexpr bool IsVariable() const { return kind == DESCKIND_VARDESC; }
  constexpr bool TakesVarArgs() const { return arguments == ArgumentList::Variable; }
  constexpr bool IsPut() const { return IsFunction() && (invkind & (INVOKE_PROPERTYPUT | INVOKE_PROPERTYPUTREF)); }
  // A variable of this type is written by reference.
  constexpr bool HasReferenceType() const { return type == VT_DISPATCH || type == VT_UNKNOWN || (type & VT_ARRAY); }
};

// Builders for constexpr member tables.
constexpr ParamDesc Param(VARTYPE type, uint16_t flags = 0) { return {type, flags}; }

constexpr MemberDesc MakeFunction(std::u16string_view name, DISPID id, uint16_t invkind, VARTYPE type,
                                  std::initializer_list<ParamDesc> params, ArgumentList arguments) {
  if (params.size() > MaxMemberParams) throw "too many parameters for one member";
  MemberDesc m{name, id, DESCKIND_FUNCDESC, invkind, type, static_cast<uint8_t>(params.size()), arguments, {}};
  size_t i = 0;
  for (const ParamDesc& p : params) m.params[i++] = p;
  return m;
}

constexpr MemberDesc Method(std::u16string_view name, DISPID id, VARTYPE result, std::initializer_list<ParamDesc> params = {},
                            ArgumentList arguments = ArgumentList::Fixed) {
  return MakeFunction(name, id, INVOKE_FUNC, result, params, arguments);
}

constexpr MemberDesc PropertyGet(std::u16string_view name, DISPID id, VARTYPE type, std::initializer_list<ParamDesc> index = {}) {
  return MakeFunction(name, id, INVOKE_PROPERTYGET, type, index, ArgumentList::Fixed);
}

// The value put is appended as the last parameter.
constexpr MemberDesc MakePut(std::u16string_view name, DISPID id, uint16_t invkind, VARTYPE type,
                             std::initializer_list<ParamDesc> index) {
  MemberDesc m = MakeFunction(name, id, invkind, VT_EMPTY, index, ArgumentList::Fixed);
  if (m.paramCount == MaxMemberParams) throw "too many parameters for one member";
  m.params[m.paramCount++] = Param(type);
  return m;
}

constexpr MemberDesc PropertyPut(std::u16string_view name, DISPID id, VARTYPE type, std::initializer_list<ParamDesc> index = {}) {
  return MakePut(name, id, INVOKE_PROPERTYPUT, type, index);
}

constexpr MemberDesc PropertyPutRef(std::u16string_view name, DISPID id, VARTYPE type, std::initializer_list<ParamDesc> index = {}) {
  return MakePut(name, id, INVOKE_PROPERTYPUTREF, type, index);
}

constexpr MemberDesc Variable(std::u16string_view name, DISPID id, VARTYPE type) {
  return MemberDesc{name, id, DESCKIND_VARDESC, 0, type, 0, ArgumentList::Fixed, {}};
}

struct TYPEATTR {
  GUID guid;          // the interface the information describes
  uint16_t cFuncs = 0;
  uint16_t cVars = 0;
};

struct ITypeComp;

// Descriptors handed out stay valid while the caller holds the type information.
struct ITypeInfo : IUnknown {
  virtual HRESULT GetTypeAttr(TYPEATTR* attr) = 0;
  virtual HRESULT GetTypeComp(ITypeComp** comp) = 0;
  virtual HRESULT GetFuncDesc(uint32_t index, const MemberDesc** desc) = 0;
  virtual HRESULT GetVarDesc(uint32_t index, const MemberDesc** desc) = 0;
  // The member's name (the only name kept: parameters are unnamed).
  virtual HRESULT GetNames(DISPID id, BSTR* names, uint32_t maxNames, uint32_t* count) = 0;
  virtual HRESULT GetIDsOfNames(OLECHAR** names, uint32_t count, DISPID* ids) = 0;
};

// Binding by name, as a type compiler does. `invokeKinds` is a mask of INVOKE_* (0 = any); a
// function binds when its kind is in the mask, a variable binds for any mask. Nothing of that
// name: S_OK with DESCKIND_NONE. A name known only with other invoke kinds: TYPE_E_TYPEMISMATCH.
// Names compare without regard to ASCII case; the hash is taken for the call's shape only.
struct ITypeComp : IUnknown {
  virtual HRESULT Bind(const OLECHAR* name, uint32_t hash, uint16_t invokeKinds, ITypeInfo** info, DESCKIND* kind,
                       const MemberDesc** desc) = 0;
};

inline constexpr IID IID_ITypeInfo = MakeGuid(0x00020401, 0x0000, 0x0000, 0xC000, 0x000000000046);
inline constexpr IID IID_ITypeComp = MakeGuid(0x00020403, 0x0000, 0x0000, 0xC000, 0x000000000046);

template <>
struct InterfaceId<ITypeInfo> {
  static constexpr const IID& value = IID_ITypeInfo;
};
template <>
struct InterfaceId<ITypeComp> {
  static constexpr const IID& value = IID_ITypeComp;
};

// The hash a caller passes to Bind (case-insensitive over ASCII letters; the locale is not used).
uint32_t LHashValOfName(LCID locale, const OLECHAR* name);

// Member names compare without regard to ASCII case.
bool MemberNamesEqual(std::u16string_view a, std::u16string_view b);
