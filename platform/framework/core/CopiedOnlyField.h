#pragma once
#include <type_traits>
#include "platform/framework/core/ObjectClass.h"

// A member that copies take over (a window's settings, the link to its window) while equality
// and the streams leave it alone. Such a type declares `using CopiedOnly = void;`.
template <typename T>
struct FieldTraits<T, std::void_t<typename T::CopiedOnly>> {
  static bool Equal(const T&, const T&) { return true; }
  static void Copy(T& to, const T& from) { to = from; }
  static void Save(ByteStream&, const T&) {}
  static void Load(ByteStream&, T&) {}
};
