#pragma once
#include <string>
#include <vector>
#include "platform/hostapp/Host.h"

namespace hostapp {

// Drives one plug-in through the host's calls, in the host's order: load (with the
// application), session start, then session stop, unload and the final release. Each call's
// result is recorded for tests.
class PluginSession {
public:
  // Takes over the one reference AttachPlugin gave.
  PluginSession(Host& host, IVGAppPlugin* plugin) : host_(host), plugin_(plugin) {}
  ~PluginSession();
  PluginSession(const PluginSession&) = delete;
  PluginSession& operator=(const PluginSession&) = delete;

  HRESULT Load();
  HRESULT StartSession();
  HRESULT StopSession();
  HRESULT Unload();
  // The host's last release; gives the count the plug-in returned (0 when it destroyed itself).
  uint32_t Release();

  IVGAppPlugin* Plugin() const { return plugin_; }
  const std::vector<std::pair<std::string, HRESULT>>& Results() const { return results_; }

private:
  HRESULT Record(const char* step, HRESULT result);

  Host& host_;
  IVGAppPlugin* plugin_;
  std::vector<std::pair<std::string, HRESULT>> results_;
};

}  // namespace hostapp
