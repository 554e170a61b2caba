#pragma once
#include <cstring>
#include <tuple>
#include <type_traits>
#include <vector>
#include "platform/base/BasicTypes.h"
#include "platform/framework/core/Memory.h"
#include "platform/framework/core/ObjectBase.h"

// The class machinery every class carries, from one template. A class names itself and lists its
// members once; class info, kind test, create-new, clone, assign, reset, equality and the streams
// are generated from that list:
//
//   class Point : public ObjectClass<Point> {
//   public:
//     static constexpr std::u16string_view ClassName = u"Point";
//     static auto Members() { return MemberList(Field(&Point::x), Field(&Point::y)); }
//     int32_t x = 0, y = 0;
//   };
//
// A class compared by identity lists ByIdentity() first: then identity alone decides equality. Field
// flags leave a member out of one operation (a cookie that is neither copied nor streamed, say).

// Field flags are types, so that an operation a member is left out of is never instantiated for
// its type (a host reference that is copied but never streamed, say).
template <unsigned F>
struct FieldFlags {
  static constexpr unsigned value = F;
};
template <unsigned A, unsigned B>
constexpr FieldFlags<A | B> operator|(FieldFlags<A>, FieldFlags<B>) { return {}; }

namespace fields {
inline constexpr unsigned CompareBit = 1u, CopyBit = 2u, StreamBit = 4u;
inline constexpr FieldFlags<7u> All{};
inline constexpr FieldFlags<1u> Compare{};
inline constexpr FieldFlags<2u> Copy{};
inline constexpr FieldFlags<4u> Stream{};
inline constexpr FieldFlags<6u> NoCompare{};
inline constexpr FieldFlags<3u> NoStream{};
inline constexpr FieldFlags<2u> CopyOnly{};
inline constexpr FieldFlags<1u> CompareOnly{};
inline constexpr FieldFlags<0u> None{};
}  // namespace fields

template <typename C, typename T, unsigned F>
struct FieldRef {
  T C::*member;
  static constexpr unsigned flags = F;
};

struct IdentityMarker {};

template <typename C, typename T, unsigned F = 7u>
constexpr FieldRef<C, T, F> Field(T C::*member, FieldFlags<F> = {}) { return {member}; }
constexpr IdentityMarker ByIdentity() { return {}; }
template <typename... F>
constexpr auto MemberList(F... f) { return std::make_tuple(f...); }
// A member list that starts with ByIdentity(): the object equals only itself, and no member is
// compared (so no member needs a comparison at all).
template <typename List>
inline constexpr bool ComparedByIdentity = false;
template <typename... F>
inline constexpr bool ComparedByIdentity<std::tuple<IdentityMarker, F...>> = true;

// How one member type is compared, copied and streamed. Specialise for types of your own.
template <typename T, typename = void>
struct FieldTraits {
  static bool Equal(const T& a, const T& b) {
    if constexpr (std::is_base_of_v<ObjectBase, T>)
      return a.Equals(b);
    else
      return a == b;
  }
  static void Copy(T& to, const T& from) {
    if constexpr (std::is_base_of_v<ObjectBase, T>)
      to.AssignFrom(from);
    else
      to = from;
  }
  static void Save(ByteStream& s, const T& v) {
    if constexpr (std::is_base_of_v<ObjectBase, T>)
      v.SaveToStream(s);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
      s.Write(&v, sizeof v);
    else
      static_assert(sizeof(T) == 0, "no stream form for this member type");
  }
  static void Load(ByteStream& s, T& v) {
    if constexpr (std::is_base_of_v<ObjectBase, T>)
      v.LoadFromStream(s);
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
      T read{};
      if (s.Read(&read, sizeof read)) v = read;
    } else
      static_assert(sizeof(T) == 0, "no stream form for this member type");
  }
};

// Texts and byte blocks: a 32-bit count, then the units.
template <typename Unit>
struct SequenceStream {
  template <typename Seq>
  static void Save(ByteStream& s, const Seq& v) {
    if (s.WriteU32(static_cast<uint32_t>(v.size()))) s.Write(v.data(), v.size() * sizeof(Unit));
  }
  template <typename Seq>
  static void Load(ByteStream& s, Seq& v) {
    uint32_t n = 0;
    if (!s.ReadU32(n)) return;
    // A count past the stream's end is refused before anything is allocated for it.
    if (n > s.Remaining() / sizeof(Unit)) {
      s.SetFailure(ByteStream::ShortTransfer);
      return;
    }
    Seq read(n, Unit{});
    if (s.Read(read.data(), n * sizeof(Unit))) v = std::move(read);
  }
};

template <>
struct FieldTraits<WideText> : SequenceStream<char16_t> {
  static bool Equal(const WideText& a, const WideText& b) { return a == b; }
  static void Copy(WideText& to, const WideText& from) { to = from; }
};
template <>
struct FieldTraits<ByteBlock> : SequenceStream<uint8_t> {
  static bool Equal(const ByteBlock& a, const ByteBlock& b) { return a == b; }
  static void Copy(ByteBlock& to, const ByteBlock& from) { to = from; }
};

// Lists of any member type: a 32-bit count, then each element.
template <typename T>
struct FieldTraits<std::vector<T>, std::enable_if_t<!std::is_same_v<T, uint8_t>>> {
  static bool Equal(const std::vector<T>& a, const std::vector<T>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!FieldTraits<T>::Equal(a[i], b[i])) return false;
    return true;
  }
  static void Copy(std::vector<T>& to, const std::vector<T>& from) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) FieldTraits<T>::Copy(to[i], from[i]);
  }
  static void Save(ByteStream& s, const std::vector<T>& v) {
    if (!s.WriteU32(static_cast<uint32_t>(v.size()))) return;
    for (const T& e : v) FieldTraits<T>::Save(s, e);
  }
  static void Load(ByteStream& s, std::vector<T>& v) {
    uint32_t n = 0;
    if (!s.ReadU32(n) || n > (1u << 24)) return;
    std::vector<T> read(n);
    for (T& e : read) FieldTraits<T>::Load(s, e);
    if (!s.Failed()) v = std::move(read);
  }
};

// Fixed arrays of members (the plug-in object's command texts).
template <typename T, size_t N>
struct FieldTraits<T[N]> {
  static bool Equal(const T (&a)[N], const T (&b)[N]) {
    for (size_t i = 0; i < N; ++i)
      if (!FieldTraits<T>::Equal(a[i], b[i])) return false;
    return true;
  }
  static void Copy(T (&to)[N], const T (&from)[N]) {
    for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(to[i], from[i]);
  }
  static void Save(ByteStream& s, const T (&v)[N]) {
    for (const T& e : v) FieldTraits<T>::Save(s, e);
  }
  static void Load(ByteStream& s, T (&v)[N]) {
    for (T& e : v) FieldTraits<T>::Load(s, e);
  }
};

template <typename Derived, typename Base = ObjectBase>
class ObjectClass : public Base {
public:
  using Base::Base;
  using BaseClass = Base;

  static const ClassInfo& StaticClassInfo() {
    static const ClassInfo info{Derived::ClassName, HashClassName(Derived::ClassName),
                                &Base::StaticClassInfo(), &Factory};
    return info;
  }
  const ClassInfo& GetClassInfo() const override { return StaticClassInfo(); }

  bool Equals(const ObjectBase& other) const override {
    if (!Base::Equals(other)) return false;
    const auto& o = static_cast<const Derived&>(other);
    if constexpr (ComparedByIdentity<decltype(Derived::Members())>) {
      return &self() == &o;
    } else {
      bool equal = true;
      std::apply([&](auto... f) { ((equal = equal && EqualField(self(), o, f)), ...); }, Derived::Members());
      return equal;
    }
  }

  ObjectBase* CreateNew() const override { return NewOrExit<Derived>(); }

  ObjectBase* Clone() const override {
    Derived* copy = NewOrExit<Derived>();
    copy->AssignFrom(*this);
    return copy;
  }

  int AssignFrom(const ObjectBase& other) override {
    if (!other.IsKindOf(StaticClassInfo())) return 0;
    if (&other == this) return 1;
    Base::AssignFrom(other);
    const auto& o = static_cast<const Derived&>(other);
    std::apply([&](auto... f) { (CopyField(self(), o, f), ...); }, Derived::Members());
    return 1;
  }

  // Assigns from a freshly constructed object.
  void Reset() override {
    Derived fresh;
    AssignFrom(fresh);
  }

  void DestroyAndDelete(bool freeMemory) override {
    if (freeMemory)
      delete &self();
    else
      self().~Derived();
  }

  bool IsKindOf(const ClassInfo& info) const override { return StaticClassInfo().IsDerivedFrom(info); }

  void LoadFromStream(ByteStream& s) override {
    if (!s.Usable()) return;
    Base::LoadFromStream(s);
    std::apply([&](auto... f) { (LoadField(s, self(), f), ...); }, Derived::Members());
  }
  void SaveToStream(ByteStream& s) const override {
    if (!s.Usable()) return;
    Base::SaveToStream(s);
    std::apply([&](auto... f) { (SaveField(s, self(), f), ...); }, Derived::Members());
  }

private:
  static ObjectBase* Factory() {
    if constexpr (std::is_default_constructible_v<Derived>)
      return NewOrExit<Derived>();
    else
      return nullptr;
  }
  Derived& self() { return static_cast<Derived&>(*this); }
  const Derived& self() const { return static_cast<const Derived&>(*this); }

  template <typename C, typename T, unsigned F>
  static bool EqualField(const Derived& a, const Derived& b, FieldRef<C, T, F> f) {
    if constexpr ((F & fields::CompareBit) != 0)
      return FieldTraits<T>::Equal(a.*(f.member), b.*(f.member));
    else
      return true;
  }
  static void CopyField(Derived&, const Derived&, IdentityMarker) {}
  template <typename C, typename T, unsigned F>
  static void CopyField(Derived& to, const Derived& from, FieldRef<C, T, F> f) {
    if constexpr ((F & fields::CopyBit) != 0) FieldTraits<T>::Copy(to.*(f.member), from.*(f.member));
  }
  static void SaveField(ByteStream&, const Derived&, IdentityMarker) {}
  template <typename C, typename T, unsigned F>
  static void SaveField(ByteStream& s, const Derived& v, FieldRef<C, T, F> f) {
    if constexpr ((F & fields::StreamBit) != 0)
      if (s.Usable()) FieldTraits<T>::Save(s, v.*(f.member));
  }
  static void LoadField(ByteStream&, Derived&, IdentityMarker) {}
  template <typename C, typename T, unsigned F>
  static void LoadField(ByteStream& s, Derived& v, FieldRef<C, T, F> f) {
    if constexpr ((F & fields::StreamBit) != 0)
      if (s.Usable()) FieldTraits<T>::Load(s, v.*(f.member));
  }
};
