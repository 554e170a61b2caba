#pragma once
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include "platform/base/BasicTypes.h"

class ComObject;
class ComVariant;
class ObjectBase;

// The late-bound member call of the window framework's COM object layer: a member is called by
// name on the object a holder holds, bound through the object's type information, with the
// arguments typed by the letters of a signature text. Nothing is raised: the outcome is a code
// kept in ComObject::LastError of the holder called.
enum class DispatchAccess : int32_t { Get = 0, Put = 1, Call = 2 };

namespace DispatchError {
constexpr int32_t None = 0;
constexpr int32_t EmptyHolder = -1;
constexpr int32_t NoDispatch = -2;
constexpr int32_t NoTypeInfo = -3;
constexpr int32_t ArgumentCount = -4;      // too many arguments, or the component counted wrong
constexpr int32_t BadArgument = -5;        // not convertible, or a bad variant type
constexpr int32_t Exception = -6;
constexpr int32_t MemberNotFound = -7;     // also an empty member name
constexpr int32_t NoNamedArguments = -8;
constexpr int32_t Overflow = -9;
constexpr int32_t ParameterNotFound = -10;
constexpr int32_t TypeMismatch = -11;
constexpr int32_t ParameterNotOptional = -12;
constexpr int32_t ResultConversion = -13;  // the result is not of the type asked for
constexpr int32_t Other = -14;
}  // namespace DispatchError

// One argument value. Its signature letter says how it is passed: "n" a 32-bit integer (VT_I4),
// "f" a real (VT_R8; an integer is widened), "S" a text (a new BSTR), "B" an integer used as a
// boolean (VT_BOOL), "C" a platform object (a holder's interface, a ComVariant's value, or an
// omitted argument for a null-flagged object). A text argument refers to the caller's text,
// which must outlive the call.
class DispatchArgument {
public:
  enum class Kind : uint8_t { Integer, Real, Text, Object };

  DispatchArgument(int32_t value) : kind_(Kind::Integer), integer_(value) {}
  DispatchArgument(bool value) : kind_(Kind::Integer), integer_(value ? 1 : 0) {}
  DispatchArgument(double value) : kind_(Kind::Real), real_(value) {}
  DispatchArgument(std::u16string_view text) : kind_(Kind::Text), text_(text) {}
  DispatchArgument(const char16_t* text) : kind_(Kind::Text), text_(text) {}
  DispatchArgument(const WideText& text) : kind_(Kind::Text), text_(text) {}
  DispatchArgument(const ObjectBase& object) : kind_(Kind::Object), object_(&object) {}

  Kind ArgumentKind() const { return kind_; }
  int32_t Integer() const { return integer_; }
  double Real() const { return real_; }
  std::u16string_view Text() const { return text_; }
  const ObjectBase* Object() const { return object_; }

private:
  Kind kind_;
  int32_t integer_ = 0;
  double real_ = 0;
  std::u16string_view text_;
  const ObjectBase* object_ = nullptr;
};

using DispatchArguments = std::initializer_list<DispatchArgument>;

// The call itself. `skip` leading letters of `signature` are not argument letters ("CS" and a
// result letter); the rest type the arguments in order. The code is stored in the holder's
// LastError and returned; `result`, when given, receives the member's result (cleared after a
// failure).
int32_t DispatchInvoke(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                       std::u16string_view signature, std::span<const DispatchArgument> args, ComVariant* result);
inline int32_t DispatchInvoke(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                              std::u16string_view signature, DispatchArguments args, ComVariant* result) {
  return DispatchInvoke(holder, access, member, skip, signature, std::span(args.begin(), args.size()), result);
}

// No result value; true on success.
bool DispatchCallVoid(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                      std::u16string_view signature, DispatchArguments args = {});
// The result as a boolean; false after any failure (ResultConversion when it is none).
bool DispatchCallBool(ComObject& holder, DispatchAccess access, std::u16string_view member, size_t skip,
                      std::u16string_view signature, DispatchArguments args = {});
// Empties `destination` (its code set to 0), then lets it hold the returned object. True when
// the call succeeded and its result converted to an interface (ResultConversion otherwise).
bool DispatchGetObject(ComObject& holder, ComObject& destination, DispatchAccess access, std::u16string_view member,
                       size_t skip, std::u16string_view signature, DispatchArguments args = {});
