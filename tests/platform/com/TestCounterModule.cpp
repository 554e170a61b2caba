/*
 * Exports DllGetClassObject for a loadable module whose class table pairs one class id with a
 * function creating TestCounter.
 */
#include <array>
#include "TestCounter.h"
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"

namespace {
constexpr std::array<ClassEntry, 1> Classes = {{{CLSID_TestCounter, &CreateComponent<TestCounter>}}};
}

extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return GetClassObjectFrom(Classes, clsid, iid, out);
}
