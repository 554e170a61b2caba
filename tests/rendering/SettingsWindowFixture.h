#pragma once
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "platform/framework/controls/Control.h"
#include "platform/framework/windows/FormWindow.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/framework/windows/Window.h"

// Every test gets its own drive root (with a "D:" drive, so the settings file can be written),
// 96 dpi, a fresh scripted user and recorder, and must leave no window behind.
class SettingsWindowTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  // Shows the window modally. Once the scripted user has done everything queued and no message
  // waits (and `ready` holds, when given), `inspect` runs with the window still up; then the
  // window is closed and the modal show returns.
  static void ShowAndInspect(FormWindow& window, const std::function<void()>& inspect,
                             const std::function<bool()>& ready = {});

  // The settings file's bytes as they are on disk; empty when it does not exist.
  std::string SettingsBytes() const;
  // The bytes of the settings file that holds exactly these lines (a section, then its keys),
  // in the ANSI code page with CR LF line ends.
  static std::string ExpectedIni(const std::vector<std::u16string>& lines);
  // The native path of a file on the desktop.
  static std::string DesktopFile(std::u16string_view name);
  static bool FileExists(const std::string& nativePath);
  static size_t FileSize(const std::string& nativePath);
  // What zbarimg reads from a picture, "EAN-13:..." or "CODE-128:..."; empty when nothing.
  static std::string Scan(const std::string& nativePath);
  // What ZXingReader reads from a QR picture (the second reader, stronger on logos).
  static std::string ScanQrWithZxing(const std::string& nativePath);

  std::string root;

private:
  size_t windowsBefore_ = 0;
};

// The scaled rectangle a design rectangle takes at a scale: int(v x scale + 0.5).
WindowRect ScaledAt(const WindowRect& design, double scale);

// One row of a window's control table as a test states it.
struct ControlRow {
  int32_t id;
  std::u16string_view kind;  // the framework kind of its window
  std::u16string_view caption;
  WindowRect design;
  std::u16string_view font;  // empty: the framework's default
  bool inGroup;
  bool visible;
};

// Checks one created control against its row at `scale`; `group` is the group box's handle.
void ExpectControlMatches(const Control& control, const ControlRow& row, double scale, WindowHandle form,
                          WindowHandle group);
