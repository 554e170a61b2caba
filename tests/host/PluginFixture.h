#pragma once
#include <gtest/gtest.h>
#include <memory>
#include "platform/hostapp/Host.h"
#include "platform/hostapp/PluginModule.h"
#include "platform/hostapp/PluginSession.h"
#include "platform/framework/windows/Window.h"

// The plug-in module loaded from its file as the host loads it (it is not linked into the test),
// with a stand-in host around it.
class PluginFixture : public ::testing::Test {
protected:
  static constexpr int32_t FrameHandle = 0x5A0010;

  void SetUp() override;
  void TearDown() override;

  IVGAppPlugin* Attach(uint32_t* result = nullptr);
  // The count the host application's object has, read without changing it.
  uint32_t ApplicationRefs() const;
  // Top-level windows titled like the main window.
  std::vector<WindowHandle> MainWindows() const;

  std::unique_ptr<hostapp::Host> host;
  std::unique_ptr<hostapp::PluginModule> module;
  std::vector<IVGAppPlugin*> attached;
};

// Calls IDispatch::Invoke on the plug-in with the arguments in the order given (reversed into
// the dispatch parameters as the host does).
HRESULT InvokePlugin(IVGAppPlugin* plugin, DISPID id, std::vector<VARIANT> arguments);
