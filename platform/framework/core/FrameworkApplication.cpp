/*
 * Starts and ends a module's application object, undoing the start-up steps in reverse order.
 */
#include "platform/framework/core/FrameworkApplication.h"
#include "platform/com/Activation.h"

namespace {
FrameworkApplication* currentApplication = nullptr;
bool perMonitorDpiAware = false;
}  // namespace

FrameworkApplication* FrameworkApplication::Current() { return currentApplication; }

bool IsPerMonitorDpiAware() { return perMonitorDpiAware; }

FrameworkModule::FrameworkModule(const ClassInfo& applicationClass) {
  apartment_ = Succeeded(CoInitialize(nullptr));
  perMonitorDpiAware = true;  // the scale itself is the display's: see DpiScale()
  ObjectBase* made = applicationClass.create ? applicationClass.create() : nullptr;
  if (made && made->IsKindOf(FrameworkApplication::StaticClassInfo())) {
    application_ = static_cast<FrameworkApplication*>(made);
    // Set before InitInstance, so that Current() already answers inside it.
    currentApplication = application_;
    application_->InitInstance();
  } else if (made) {
    // An object of another kind is destroyed, and application_ stays null.
    made->DestroyAndDelete(true);
  }
}

FrameworkModule::~FrameworkModule() {
  if (application_) {
    application_->ExitInstance();
    // Another module may have replaced the current application; its pointer is left alone.
    if (currentApplication == application_) currentApplication = nullptr;
    application_->DestroyAndDelete(true);
  }
  // Balances only a CoInitialize that succeeded.
  if (apartment_) CoUninitialize();
}
