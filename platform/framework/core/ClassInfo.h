#pragma once
#include <cstdint>
#include <string_view>

class ObjectBase;

// Identity record of one class: its name, the name's hash, the record of its base class and the
// class's factory (null for classes that cannot be made from their record).
struct ClassInfo {
  std::u16string_view name;
  uint32_t hash = 0;
  const ClassInfo* base = nullptr;
  ObjectBase* (*create)() = nullptr;

  // The same class. A module built with hidden symbols holds its own copy of a template's record,
  // so records are equal by name and hash as well as by address.
  bool IsSameClass(const ClassInfo& other) const {
    return this == &other || (hash == other.hash && name == other.name);
  }

  // True when this class is `other` or derives from it.
  bool IsDerivedFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
      if (c->IsSameClass(other)) return true;
    return false;
  }
};

// The hash kept with a class name (FNV-1a over the UTF-16 units).
constexpr uint32_t HashClassName(std::u16string_view name) {
  uint32_t h = 2166136261u;
  for (char16_t c : name) {
    h ^= static_cast<uint32_t>(c);
    h *= 16777619u;
  }
  return h;
}
