/*
 * Calls members of a COM object by name, using its type information to find the member and its
 * parameter types. Call runs the steps in order: get IDispatch, bind the name, convert the
 * arguments, invoke. Each step returns a DispatchError code, and the first failure ends the call.
 * DispatchInvoke stores that code in the holder's LastError, and the functions after it reduce the
 * outcome to a bool or an object.
 */
#include "platform/framework/comclient/DispatchInvoke.h"
#include <algorithm>
#include <array>
#include <span>
#include <vector>
#include "platform/com/ComPtr.h"
#include "platform/com/TypeInfo.h"
#include "platform/framework/comclient/ComObject.h"
#include "platform/framework/comclient/ComVariant.h"

namespace {

// The invoke kinds tried, in order, for each kind of access until one binds.
constexpr std::array<uint16_t, 2> GetKinds = {INVOKE_PROPERTYGET, INVOKE_FUNC};
// A name that binds to no property put can still bind to a function, which then receives the value
// as an argument.
constexpr std::array<uint16_t, 3> PutKinds = {INVOKE_PROPERTYPUT, INVOKE_PROPERTYPUTREF, INVOKE_FUNC};
constexpr std::array<uint16_t, 4> CallKinds = {INVOKE_FUNC, INVOKE_PROPERTYGET, INVOKE_PROPERTYPUT,
                                               INVOKE_PROPERTYPUTREF};

std::span<const uint16_t> KindsFor(DispatchAccess access) {
  switch (access) {
    case DispatchAccess::Get: return GetKinds;
    case DispatchAccess::Put: return PutKinds;
    default: return CallKinds;
  }
}

// The component's failures as codes of the holder.
struct FailureCode {
  HRESULT hr;
  int32_t code;
};
constexpr std::array<FailureCode, 9> FailureCodes = {{
    {DISP_E_MEMBERNOTFOUND, DispatchError::MemberNotFound},
    {DISP_E_PARAMNOTFOUND, DispatchError::ParameterNotFound},
    {DISP_E_TYPEMISMATCH, DispatchError::TypeMismatch},
    {DISP_E_NONAMEDARGS, DispatchError::NoNamedArguments},
    {DISP_E_BADVARTYPE, DispatchError::BadArgument},
    {DISP_E_EXCEPTION, DispatchError::Exception},
    {DISP_E_OVERFLOW, DispatchError::Overflow},
    {DISP_E_BADPARAMCOUNT, DispatchError::ArgumentCount},
    {DISP_E_PARAMNOTOPTIONAL, DispatchError::ParameterNotOptional},
}};

// Success codes other than S_OK count as success too, and a failure outside the table becomes
// Other.
int32_t CodeOf(HRESULT hr) {
  if (Succeeded(hr)) return DispatchError::None;
  auto it = std::find_if(FailureCodes.begin(), FailureCodes.end(), [hr](const FailureCode& f) { return f.hr == hr; });
  return it == FailureCodes.end() ? DispatchError::Other : it->code;
}

// What the name bound to: the member, the invoke flags to call it with, and its parameters as
// the call sees them (a variable read has none; a variable written has its value).
struct BoundMember {
  ComPtr<ITypeInfo> owner;  // keeps `desc` valid
  // Points into data of `owner`, so BindMember sets the two together; `params` is a copy.
  const MemberDesc* desc = nullptr;
  uint16_t flags = 0;
  std::vector<ParamDesc> params;
  bool varArgs = false;
};

// Only Put writes a variable; Get and Call both read it. A read leaves `params` empty, so an
// argument passed to it fails later with ArgumentCount.
void DescribeVariable(const MemberDesc& desc, DispatchAccess access, BoundMember& bound) {
  if (access == DispatchAccess::Put) {
    // A variable of a reference type is assigned by reference, which is a separate invoke kind in
    // automation.
    bound.flags = desc.HasReferenceType() ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
    bound.params.push_back(Param(desc.type));
  } else {
    bound.flags = DISPATCH_PROPERTYGET;
  }
}

int32_t BindMember(ITypeComp& comp, const WideText& name, DispatchAccess access, BoundMember& bound) {
  const uint32_t hash = LHashValOfName(LOCALE_USER_DEFAULT, name.c_str());
  for (uint16_t kind : KindsFor(access)) {
    // Declared inside the loop so that an unsuccessful try leaves nothing behind for the next
    // kind.
    ComPtr<ITypeInfo> owner;
    DESCKIND found = DESCKIND_NONE;
    const MemberDesc* desc = nullptr;
    // Bind can succeed without finding the name, so the description is tested as well.
    if (Failed(comp.Bind(name.c_str(), hash, kind, owner.GetAddressOf(), &found, &desc)) || !desc) continue;
    if (found == DESCKIND_VARDESC) {
      DescribeVariable(*desc, access, bound);
    } else if (found == DESCKIND_FUNCDESC) {
      bound.flags = desc->invkind;
      bound.params.assign(desc->Params().begin(), desc->Params().end());
      // Extra arguments are described by the last parameter, so a member without parameters cannot
      // take them.
      bound.varArgs = desc->TakesVarArgs() && !desc->Params().empty();
    } else {
      // Other finds, such as a nested type component, cannot be invoked; the next kind is tried.
      continue;
    }
    bound.owner = std::move(owner);
    bound.desc = desc;
    return DispatchError::None;
  }
  return DispatchError::MemberNotFound;
}

// Names are resolved only through type information, so an object that offers none fails here.
int32_t TypeCompOf(IDispatch& dispatch, ComPtr<ITypeComp>& comp) {
  ComPtr<ITypeInfo> info;
  if (Failed(dispatch.GetTypeInfo(0, LOCALE_USER_DEFAULT, info.GetAddressOf())) || !info) return DispatchError::NoTypeInfo;
  if (Failed(info->GetTypeComp(comp.GetAddressOf())) || !comp) return DispatchError::NoTypeInfo;
  return DispatchError::None;
}

// A holder's object as the declared parameter wants it.
void PassObject(const ComObject& holder, const ParamDesc& param, VARIANT& out) {
  IUnknown* object = holder.Get();
  VARTYPE wanted = param.type;
  // A parameter that takes any value gets the object as the interface it best answers.
  if (wanted == VT_VARIANT && object) {
    ComPtr<IDispatch> dispatch;
    // This query only chooses the type; its reference is dropped with `dispatch`, and the one
    // passed on is obtained below.
    wanted = Succeeded(object->QueryInterface(IID_IDispatch, dispatch.GetVoidAddressOf())) ? VT_DISPATCH : VT_UNKNOWN;
  }
  out.vt = wanted == VT_DISPATCH ? VT_DISPATCH : VT_UNKNOWN;
  out.punkVal = nullptr;
  // An empty holder, or a parameter that wants neither interface, gets a null object and not an
  // error. For example, a VT_BSTR parameter receives VT_UNKNOWN with a null pointer.
  if (!object || (wanted != VT_DISPATCH && wanted != VT_UNKNOWN)) return;
  // The reference gained here belongs to `out` and is released when CallArguments clears its
  // values.
  void* queried = nullptr;
  if (Succeeded(object->QueryInterface(wanted == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &queried)))
    out.punkVal = static_cast<IUnknown*>(queried);
}

int32_t ConvertObject(const ObjectBase& object, const ParamDesc& param, VARIANT& out) {
  if (object.IsNull()) {
    // VT_ERROR with DISP_E_PARAMNOTFOUND is how automation marks an optional argument as left out.
    out.vt = VT_ERROR;
    out.scode = DISP_E_PARAMNOTFOUND;
    return DispatchError::None;
  }
  if (object.IsKindOf(ComVariant::StaticClassInfo())) {
    const HRESULT hr = VariantCopy(&out, &static_cast<const ComVariant&>(object).Get());
    return Succeeded(hr) ? DispatchError::None : DispatchError::BadArgument;
  }
  if (!object.IsKindOf(ComObject::StaticClassInfo())) return DispatchError::BadArgument;
  PassObject(static_cast<const ComObject&>(object), param, out);
  return DispatchError::None;
}

// The letter fixes the type produced, and the argument's kind must fit it. Only 'f' accepts two
// kinds: an integer 3 becomes 3.0, while a real 3.0 under 'n' is a BadArgument. The declared
// parameter matters only to 'C' here; conversion to a by-reference type follows in MakeReference.
int32_t ConvertArgument(char16_t letter, const DispatchArgument& arg, const ParamDesc& param, VARIANT& out) {
  using Kind = DispatchArgument::Kind;
  const Kind kind = arg.ArgumentKind();
  switch (letter) {
    case u'n':
      if (kind != Kind::Integer) return DispatchError::BadArgument;
      out.vt = VT_I4;
      out.lVal = arg.Integer();
      return DispatchError::None;
    case u'f':
      if (kind != Kind::Integer && kind != Kind::Real) return DispatchError::BadArgument;
      out.vt = VT_R8;
      out.dblVal = kind == Kind::Real ? arg.Real() : arg.Integer();
      return DispatchError::None;
    case u'S':
      if (kind != Kind::Text) return DispatchError::BadArgument;
      out.vt = VT_BSTR;
      out.bstrVal = BstrFromText(arg.Text());
      return DispatchError::None;
    case u'B':
      if (kind != Kind::Integer) return DispatchError::BadArgument;
      out.vt = VT_BOOL;
      // Automation's true has all bits set, so any non-zero integer is mapped to VARIANT_TRUE and
      // not copied.
      out.boolVal = arg.Integer() != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      return DispatchError::None;
    case u'C':
      if (kind != Kind::Object || !arg.Object()) return DispatchError::BadArgument;
      return ConvertObject(*arg.Object(), param, out);
    default:
      return DispatchError::BadArgument;
  }
}

// The arguments of one call: values in declared order, and the storage that by-reference
// parameters point into.
class CallArguments {
public:
  // Both vectors get their full size at once and never grow, because values hold pointers into
  // `referenced_`.
  explicit CallArguments(size_t count) : values_(count), referenced_(count) {}
  // A by-reference value only borrows, so what it points to is released through `referenced_`.
  ~CallArguments() {
    for (VARIANT& v : values_)
      if (!(v.vt & VT_BYREF)) VariantClear(&v);
    for (VARIANT& v : referenced_) VariantClear(&v);
  }
  // A copy would hold pointers into the first object's storage and release the same strings and
  // objects again.
  CallArguments(const CallArguments&) = delete;
  CallArguments& operator=(const CallArguments&) = delete;

  VARIANT& At(size_t i) { return values_[i]; }
  // Converts argument `i` to the declared type and passes a reference to it instead.
  int32_t MakeReference(size_t i, VARTYPE type);
  // In reverse order, as dispatch calls take them.
  std::vector<VARIANT> Reversed() const { return {values_.rbegin(), values_.rend()}; }

private:
  std::vector<VARIANT> values_;
  std::vector<VARIANT> referenced_;
};

// For an integer 5 and a by-reference VT_I2 parameter, the storage becomes VT_I2 5 and the value
// becomes VT_BYREF | VT_I2 with the storage's address. What the callee writes there is released
// with the arguments and does not reach the caller.
int32_t CallArguments::MakeReference(size_t i, VARTYPE type) {
  VARIANT& value = values_[i];
  VARIANT& storage = referenced_[i];
  if (type == VT_VARIANT) {
    storage = value;  // the storage takes over what the value owned
  } else {
    const HRESULT hr = VariantChangeType(&storage, &value, 0, type);
    // The storage has its own converted copy. The old value must be released before its type tag
    // is overwritten below.
    VariantClear(&value);
    if (Failed(hr)) return DispatchError::BadArgument;
  }
  value.vt = VT_BYREF | type;
  // The members of the union share one address, so that of llVal serves every plain type. A
  // VT_VARIANT reference needs the whole storage, type tag included.
  value.byref = type == VT_VARIANT ? static_cast<void*>(&storage) : static_cast<void*>(&storage.llVal);
  return DispatchError::None;
}

int32_t GatherArguments(const BoundMember& bound, std::u16string_view letters, std::span<const DispatchArgument> args,
                        CallArguments& out) {
  // Each argument needs exactly one letter.
  if (letters.size() != args.size()) return DispatchError::BadArgument;
  // Too few arguments pass this test; whether the missing ones are optional is left to the
  // component.
  if (args.size() > bound.params.size() && !bound.varArgs) return DispatchError::ArgumentCount;
  size_t i = 0;
  for (const DispatchArgument& arg : args) {
    // Arguments past the end reuse the last parameter: with 2 parameters, argument 3 uses min(3,
    // 1) = 1. The test for an empty list keeps size() - 1 from wrapping around.
    const ParamDesc& param = bound.params.empty() ? ParamDesc{} : bound.params[std::min(i, bound.params.size() - 1)];
    if (int32_t code = ConvertArgument(letters[i], arg, param, out.At(i)); code != DispatchError::None) return code;
    // An omitted argument keeps its VT_ERROR mark, which a conversion to the declared type would
    // lose.
    if (param.IsByRef() && out.At(i).vt != VT_ERROR)
      if (int32_t code = out.MakeReference(i, param.type); code != DispatchError::None) return code;
    ++i;
  }
  return DispatchError::None;
}

int32_t Invoke(IDispatch& dispatch, const BoundMember& bound, CallArguments& arguments, size_t count, VARIANT& result) {
  // These are flat copies that share strings and objects with `arguments`, which stays the owner;
  // they must not be cleared here.
  std::vector<VARIANT> reversed = arguments.Reversed();
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params;
  params.rgvarg = reversed.empty() ? nullptr : reversed.data();
  params.cArgs = static_cast<uint32_t>(count);
  // Automation requires the new value of a property to be named DISPID_PROPERTYPUT, and named
  // arguments come first in rgvarg. Putting (index, value) reverses to (value, index), so the one
  // name falls on the value.
  if ((bound.flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) && count > 0) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  EXCEPINFO exception;
  uint32_t argError = 0;
  const HRESULT hr = dispatch.Invoke(bound.desc->memid, GUID_NULL, LOCALE_USER_DEFAULT, bound.flags, &params, &result,
                                     &exception, &argError);
  // The callee hands these strings over to the caller. Only the code is kept, so they are freed
  // unread.
  SysFreeString(exception.bstrSource);
  SysFreeString(exception.bstrDescription);
  SysFreeString(exception.bstrHelpFile);
  return CodeOf(hr);
}

int32_t Call(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
             std::u16string_view signature, std::span<const DispatchArgument> args, VARIANT& result) {
  if (member.empty()) return DispatchError::MemberNotFound;
  if (holder.IsEmpty()) return DispatchError::EmptyHolder;
  ComPtr<IDispatch> dispatch;
  if (Failed(holder.Get()->QueryInterface(IID_IDispatch, dispatch.GetVoidAddressOf())) || !dispatch)
    return DispatchError::NoDispatch;
  ComPtr<ITypeComp> comp;
  if (int32_t code = TypeCompOf(*dispatch.Get(), comp); code != DispatchError::None) return code;
  BoundMember bound;
  if (int32_t code = BindMember(*comp.Get(), WideText(member), access, bound); code != DispatchError::None) return code;
  // Drops the first `skip` letters, which describe no argument in `args`: "abnS" with skip 2
  // leaves "nS". The test avoids the exception substr throws for a start beyond the end.
  const std::u16string_view letters = skip < signature.size() ? signature.substr(skip) : std::u16string_view{};
  CallArguments arguments(args.size());
  if (int32_t code = GatherArguments(bound, letters, args, arguments); code != DispatchError::None) return code;
  return Invoke(*dispatch.Get(), bound, arguments, args.size(), result);
}

}  // namespace

int32_t DispatchInvoke(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                       std::u16string_view signature, std::span<const DispatchArgument> args, ComVariant* result) {
  ComVariant scratch;
  ComVariant& answer = result ? *result : scratch;
  // Receive clears the caller's result before the call, so an earlier value is gone even if the
  // call fails.
  const int32_t code = Call(holder, access, member, skip, signature, args, *answer.Receive());
  // Discards anything a failing callee may have written.
  if (code != DispatchError::None) answer.Clear();
  holder.LastError = code;
  return code;
}

bool DispatchCallVoid(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                      std::u16string_view signature, DispatchArguments args) {
  return DispatchInvoke(holder, access, member, skip, signature, args, nullptr) == DispatchError::None;
}

// False can mean a false answer or a failure; LastError tells them apart, being None only for a
// real answer.
bool DispatchCallBool(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                      std::u16string_view signature, DispatchArguments args) {
  ComVariant result;
  if (DispatchInvoke(holder, access, member, skip, signature, args, &result) != DispatchError::None) return false;
  VARIANT converted;
  if (Failed(result.ChangeType(VT_BOOL, converted))) {
    holder.LastError = DispatchError::ResultConversion;
    return false;
  }
  return converted.boolVal != VARIANT_FALSE;
}

// Empties `destination` first, so it holds no stale object after a failure. It must therefore not
// be `holder` itself, which would be empty by the time of the call. Failure codes go to `holder`,
// while the destination's own code stays None.
bool DispatchGetObject(ComObject& holder, ComObject& destination, DispatchAccess access, std::u16string_view member,
                       size_t skip, std::u16string_view signature, DispatchArguments args) {
  destination.Release();
  destination.LastError = DispatchError::None;
  ComVariant result;
  if (DispatchInvoke(holder, access, member, skip, signature, args, &result) != DispatchError::None) return false;
  VARIANT converted;
  if (Failed(result.ChangeType(VT_UNKNOWN, converted))) {
    holder.LastError = DispatchError::ResultConversion;
    return false;
  }
  ComPtr<IUnknown> object;
  // Adopts the reference made by the conversion; Hold adds the destination's own. A null object
  // still counts as success and leaves the destination empty.
  object.Attach(converted.punkVal);
  destination.Hold(object.Get());
  return true;
}
