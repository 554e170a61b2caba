#include "tests/host/PluginFixture.h"
#include <algorithm>
#include "platform/framework/windows/WindowRegistry.h"

void PluginFixture::SetUp() {
  host = std::make_unique<hostapp::Host>();
  host->SetAppWindowHandle(FrameHandle);
  std::string error;
  module = hostapp::PluginModule::Load(TAVRIK_BINARY_DIR "/bin/Doradav2.so", error);
  ASSERT_TRUE(module) << error;
}

void PluginFixture::TearDown() {
  // The host's order at its end: every plug-in is unloaded, then released. A subscription still
  // held after the unload is a plug-in's fault; the host gives it back only so that the module
  // can go without calling into code that is gone.
  for (IVGAppPlugin* plugin : attached)
    if (plugin) plugin->OnUnload();
  if (host) {
    EXPECT_TRUE(host->State().sinks.empty()) << "a subscription outlived the plug-in's unload";
    host->ReleaseSinks();
  }
  for (IVGAppPlugin* plugin : attached)
    while (plugin && plugin->Release() > 0) {
    }
  attached.clear();
  module.reset();
  host.reset();
}

IVGAppPlugin* PluginFixture::Attach(uint32_t* result) {
  IVGAppPlugin* plugin = nullptr;
  const uint32_t code = module->Attach(&plugin);
  if (result) *result = code;
  attached.push_back(plugin);
  return plugin;
}

uint32_t PluginFixture::ApplicationRefs() const {
  IVGApplication* app = host->Application();
  app->AddRef();
  return app->Release();
}

std::vector<WindowHandle> PluginFixture::MainWindows() const {
  std::vector<WindowHandle> found;
  for (const auto& window : WindowRegistry::Instance().TopLevelWindows())
    if (window->text == u"Doradav2.6 愿世界和平") found.push_back(window->handle);
  return found;
}

HRESULT InvokePlugin(IVGAppPlugin* plugin, DISPID id, std::vector<VARIANT> arguments) {
  std::reverse(arguments.begin(), arguments.end());
  DISPPARAMS params;
  params.rgvarg = arguments.empty() ? nullptr : arguments.data();
  params.cArgs = static_cast<uint32_t>(arguments.size());
  return plugin->Invoke(id, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr,
                        nullptr, nullptr);
}
