#include <array>
#include "platform/com/Activation.h"
#include "platform/com/ClassFactory.h"
#include "platform/report/DisplayViewer.h"
#include "platform/report/ReportIds.h"
#include "platform/report/ReportObject.h"

namespace {
constexpr std::array<ClassEntry, 2> Classes = {{
    {CLSID_Report, &CreateComponent<ReportObject>},
    {CLSID_DisplayViewer, &CreateComponent<DisplayViewer>},
}};
}

// The component's one entry: the class objects of the classes it serves.
extern "C" __attribute__((visibility("default"))) HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
  return GetClassObjectFrom(Classes, clsid, iid, out);
}
