#pragma once
#include <cstdint>
#include <string_view>

// Identity record of one class: its name, the name's hash and the record of its base class.
struct ClassInfo {
  std::u16string_view name;
  uint32_t hash = 0;
  const ClassInfo* base = nullptr;

  // True when this class is `other` or derives from it.
  bool IsDerivedFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base)
      if (c == &other) return true;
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
