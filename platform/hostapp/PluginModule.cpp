/*
 * Loads a plug-in's shared library, looks up its attach export and holds the handle until
 * destruction.
 */
#include "platform/hostapp/PluginModule.h"
#include <dlfcn.h>

namespace hostapp {

std::unique_ptr<PluginModule> PluginModule::Load(const std::string& nativePath, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here, not at its first call.
  void* handle = dlopen(nativePath.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    error = dlerror();
    return nullptr;
  }
  auto attach = reinterpret_cast<AttachPluginFunction>(dlsym(handle, AttachPluginSymbol));
  if (!attach) {
    error = "the module has no AttachPlugin export";
    dlclose(handle);
    return nullptr;
  }
  return std::unique_ptr<PluginModule>(new PluginModule(handle, attach));
}

PluginModule::~PluginModule() { dlclose(handle_); }

}  // namespace hostapp
