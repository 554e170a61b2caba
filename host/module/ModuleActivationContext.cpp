/*
 * Turns the embedded manifest into an activation context on first use and keeps it in the window
 * registry for an instance's lifetime. The constructor saves the registry's current context before
 * replacing it, so that the destructor has one to put back.
 */
#include "host/module/ModuleActivationContext.h"
#include <string>
#include "platform/com/Activation.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"
#include "resources/EmbeddedResources.h"

namespace {

// An address inside this module, to find the module's folder by.
const int ModuleAnchor = 0;

constexpr std::string_view Utf8Signature = "\xEF\xBB\xBF";

}  // namespace

HRESULT ModuleActivationContext::Build(std::u16string_view moduleFolder, ActivationContext::Pointer* out) {
  if (!out) return E_POINTER;
  *out = nullptr;
  const auto manifest = FindEmbeddedResource(ResourceKind::Manifest, ResourceId::ModuleManifest);
  if (manifest.empty()) return E_FAIL;
  std::string_view xml(reinterpret_cast<const char*>(manifest.data()), manifest.size());
  // Left in place, the signature would decode to U+FEFF ahead of the XML.
  if (xml.starts_with(Utf8Signature)) xml.remove_prefix(Utf8Signature.size());
  return ActivationContext::Create(FromUtf8(xml), moduleFolder, out);
}

ActivationContext::Pointer ModuleActivationContext::Get() {
  static const ActivationContext::Pointer context = [] {
    ActivationContext::Pointer built;
    // The result code is dropped: without a manifest the pointer stays null, and since the static
    // is set once, no later call tries again.
    Build(ModuleFolderOf(&ModuleAnchor), &built);
    return built;
  }();
  return context;
}

ModuleActivationContext::ModuleActivationContext() : installed_(Get()) {
  WindowRegistry& registry = WindowRegistry::Instance();
  previous_ = registry.CreationContext();
  if (installed_) registry.SetCreationContext(installed_);
}

ModuleActivationContext::~ModuleActivationContext() {
  WindowRegistry& registry = WindowRegistry::Instance();
  if (installed_ && registry.CreationContext() == installed_) registry.SetCreationContext(previous_);
}
