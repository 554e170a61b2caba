/*
 * Forwards each lifecycle call to the plug-in and lists its result under the step's name until the
 * reference is released.
 */
#include "platform/hostapp/PluginSession.h"

namespace hostapp {

// Only gives back the reference; neither StopSession nor OnUnload is called.
PluginSession::~PluginSession() {
  if (plugin_) Release();
}

HRESULT PluginSession::Record(const char* step, HRESULT result) {
  results_.emplace_back(step, result);
  return result;
}

HRESULT PluginSession::Load() {
  if (!plugin_) return E_POINTER;
  return Record("OnLoad", plugin_->OnLoad(host_.Application()));
}

HRESULT PluginSession::StartSession() {
  if (!plugin_) return E_POINTER;
  return Record("StartSession", plugin_->StartSession());
}

HRESULT PluginSession::StopSession() {
  if (!plugin_) return E_POINTER;
  return Record("StopSession", plugin_->StopSession());
}

HRESULT PluginSession::Unload() {
  if (!plugin_) return E_POINTER;
  return Record("OnUnload", plugin_->OnUnload());
}

uint32_t PluginSession::Release() {
  if (!plugin_) return 0;
  uint32_t left = plugin_->Release();
  // Cleared so that later steps return E_POINTER unrecorded and the destructor does not release
  // again.
  plugin_ = nullptr;
  return left;
}

}  // namespace hostapp
