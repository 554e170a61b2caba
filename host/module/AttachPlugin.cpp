// The plug-in module's entry: the host calls AttachPlugin and talks to the object it gets through
// the plug-in interface from then on.
#include "host/module/PluginApplication.h"
#include "host/module/Vantle.h"
#include "platform/framework/core/ModuleExport.h"
#include "host/module/ModuleActivationContext.h"

namespace {
// The framework's start-up when the module is loaded, its exit when the module is unloaded.
const FrameworkModule Framework(PluginApplication::StaticClassInfo());
// The module's manifest, in force around window creation: the report component it declares is
// found beside this module without registration.
const ModuleActivationContext ActivationContextInForce;
}  // namespace

extern "C" TAVRIK_EXPORT uint32_t AttachPlugin(IVGAppPlugin** plugin) {
  Vantle* object = NewOrExit<Vantle>();
  *plugin = object ? object->PluginInterface() : nullptr;
  return 0x100;
}
