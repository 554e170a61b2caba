#pragma once
#include <memory>
#include <string>
#include "platform/vgcore/IVGAppPlugin.h"

namespace hostapp {

// A plug-in module loaded from a file, with its AttachPlugin export. Unloaded on destruction:
// release every object of the plug-in first.
class PluginModule {
public:
  // Null with a reason in `error` when the file cannot be loaded or lacks the export.
  static std::unique_ptr<PluginModule> Load(const std::string& nativePath, std::string& error);
  ~PluginModule();
  PluginModule(const PluginModule&) = delete;
  PluginModule& operator=(const PluginModule&) = delete;

  // Calls AttachPlugin; its result code is returned as the module gave it.
  uint32_t Attach(IVGAppPlugin** plugin) const { return attach_(plugin); }

private:
  PluginModule(void* handle, AttachPluginFunction attach) : handle_(handle), attach_(attach) {}

  void* handle_;
  AttachPluginFunction attach_;
};

}  // namespace hostapp
