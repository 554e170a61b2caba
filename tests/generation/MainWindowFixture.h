#pragma once
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/GridControl.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/Window.h"
#include "platform/hostapp/Host.h"
#include "platform/hostapp/PluginModule.h"
#include "platform/hostapp/PluginSession.h"

inline constexpr char16_t MainTitle[] = u"Doradav2.6 愿世界和平";

// The plug-in module loaded from its file as the host loads it, started in a stand-in host with a
// document, on drives in a fresh temporary folder. Tests open the main window with the plug-in's
// command and drive it through the scripted user.
class MainWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Runs the plug-in command and lets the window's first messages (the self-check) run.
  void OpenMainWindow();
  void CloseMainWindow();
  WindowHandle Main() const;

  // A control of the main window by identifier (also inside the settings group); null if absent.
  std::shared_ptr<Window> ControlWindow(int32_t id) const;
  GridState Grid() const;
  ComboState Combo() const;
  WideText ControlText(int32_t id) const;
  // Every cell of the grid, row by row.
  std::vector<std::vector<WideText>> Cells() const;

  // Queues the user's actions, then runs until all of them went through.
  void Run();
  void Click(int32_t id);
  void ImportCsv(std::u16string_view path);
  void ChooseColumn(int32_t index);
  // Texts of the message boxes shown since the last call, each checked for the main window's
  // caption and owner.
  std::vector<WideText> TakeMessages();

  // A native path under the temporary drives, and file helpers on path texts.
  std::string Native(std::u16string_view path) const;
  void WriteBytes(std::u16string_view path, const std::string& bytes) const;
  std::string ReadBytes(std::u16string_view path) const;

  ScriptedUser& user = ScriptedUser::Instance();
  std::string root;
  std::unique_ptr<hostapp::Host> host;
  std::unique_ptr<hostapp::PluginModule> module;
  std::unique_ptr<hostapp::PluginSession> session;
};

// The folder of the kept fixtures.
std::string FixturePath(const std::string& name);
