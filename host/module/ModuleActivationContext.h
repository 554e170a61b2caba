#pragma once
#include <string_view>
#include "platform/com/ActivationContext.h"

// The plug-in's activation context: the classes its embedded manifest declares, served from the
// files beside the plug-in's own module. While an instance lives, the window framework puts the
// context in force around window creation, so that the components created then (the report
// object in a window's created event, the display viewer inside its site's creation) are found
// without registration. The module keeps one instance for its lifetime.
class ModuleActivationContext {
public:
  // Built once from the manifest resource and the folder of this module; null when the module
  // carries no manifest that reads.
  static ActivationContext::Pointer Get();
  // The manifest's context with the given module folder.
  static HRESULT Build(std::u16string_view moduleFolder, ActivationContext::Pointer* out);

  // Puts Get() in force around window creation, keeping the context that was in force before.
  ModuleActivationContext();
  // Restores the earlier context, unless another one was put in force meanwhile.
  ~ModuleActivationContext();
  ModuleActivationContext(const ModuleActivationContext&) = delete;
  ModuleActivationContext& operator=(const ModuleActivationContext&) = delete;

private:
  ActivationContext::Pointer previous_;
  ActivationContext::Pointer installed_;
};
