#pragma once
#include <cstdlib>
#include <new>
#include <utility>

// A failed allocation ends the process with exit code -1, as the plug-in's conventions require.
[[noreturn]] void ExitOnAllocationFailure();

template <typename T, typename... Args>
T* NewOrExit(Args&&... args) {
  T* object = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!object) ExitOnAllocationFailure();
  return object;
}
