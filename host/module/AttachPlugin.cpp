// The plug-in module's entry: the host calls AttachPlugin and talks to the object it gets through
// the plug-in interface from then on.
#include "host/PluginApplication.h"
#include "host/Vantle.h"
#include "platform/framework/ModuleExport.h"

namespace {
// The framework's start-up when the module is loaded, its exit when the module is unloaded.
const FrameworkModule Framework(PluginApplication::StaticClassInfo());
}  // namespace

extern "C" TAVRIK_EXPORT uint32_t AttachPlugin(IVGAppPlugin** plugin) {
  Vantle* object = NewOrExit<Vantle>();
  *plugin = object ? object->PluginInterface() : nullptr;
  return 0x100;
}
