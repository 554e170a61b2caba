/*
 * Compares two interface pointers by the IUnknown each object answers; a failed query counts as
 * different.
 */
#include "platform/com/ComPtr.h"

bool IsSameComObject(IUnknown* a, IUnknown* b) {
  // Two nulls are the same; null and an object are not.
  if (!a || !b) return a == b;
  ComPtr<IUnknown> identityA, identityB;
  if (Failed(a->QueryInterface(IID_IUnknown, identityA.GetVoidAddressOf())) ||
      Failed(b->QueryInterface(IID_IUnknown, identityB.GetVoidAddressOf())))
    return false;
  return identityA == identityB;
}
