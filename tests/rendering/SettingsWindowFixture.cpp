/*
 * Gives window tests a private drive root and a scripted user, and turns what a window leaves
 * behind into values a test can compare. SetUp prepares shared display, user and drive state;
 * TearDown checks the outcome and puts that state back. In between, ShowAndInspect runs a window's
 * modal loop and makes its checks from a timer, while the scanning helpers hand picture files to
 * external readers through the shell.
 */
#include "tests/rendering/SettingsWindowFixture.h"
#include <stdio.h>
#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "settings/SettingsFile.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

namespace {

// Reads to the end of the pipe, then strips trailing line ends, so "ABC\r\n" becomes "ABC". A
// command that cannot be started gives the same empty text as one that prints nothing.
std::string RunCommand(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace

void SettingsWindowTest::SetUp() {
  char pattern[] = "/tmp/tavrik-settings-XXXXXX";
  // mkdtemp writes the real name over the X's, hence the writable array, which is read afterwards.
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
  // Must come before the folder is created, so that D: lies under this test's root.
  SetDriveRoot(root);
  ASSERT_TRUE(CreateFolder(u"D:\\"));
  SetDisplayDpi(96);
  ScriptedUser::Instance().Reset();
  ScriptedUser::Instance().SetPatience(2000);
  ScriptedUser::Instance().SetAutoAnswerMessageBoxes(false);
  UiRecorder::Instance().Clear();
  // Taken as a baseline: TearDown compares against it, so windows that were already there are not
  // blamed on the test.
  windowsBefore_ = WindowRegistry::Instance().Count();
}

void SettingsWindowTest::TearDown() {
  EXPECT_EQ(WindowRegistry::Instance().Count(), windowsBefore_) << "a test left windows behind";
  // Checked before Reset prepares the scripted user for the next test.
  EXPECT_FALSE(ScriptedUser::Instance().Failed()) << ToUtf8(ScriptedUser::Instance().FailureText());
  ScriptedUser::Instance().Reset();
  SetDisplayDpi(96);
  SetDriveRoot("");
  std::error_code error;
  // The error_code form does not throw on a file system error, so a folder that cannot be removed
  // does not fail the test.
  std::filesystem::remove_all(root, error);
}

void SettingsWindowTest::ShowAndInspect(FormWindow& window, const std::function<void()>& inspect,
                                        const std::function<bool()>& ready) {
  bool inspected = false;
  // ShowAt blocks until the window closes, so the checks have to run from a timer started before
  // it.
  const uint32_t timer = MessageLoop::SetTimer(0, 10, [&] {
    if (inspected || !window.HasWindow() || ScriptedUser::Instance().PendingActions() > 0 ||
        MessageLoop::PendingCount() > 0 || (ready && !ready()))
      return;
    // Set before inspect runs: a later tick, even one during inspect or before the posted close is
    // handled, then returns at once.
    inspected = true;
    if (inspect) inspect();
    window.PostClose();
  });
  EXPECT_EQ(window.ShowAt(), 1);
  // The callback refers to this function's locals, so it has to be stopped before they go.
  MessageLoop::KillTimer(timer);
  EXPECT_TRUE(inspected) << "the window closed before everything queued was done";
  EXPECT_FALSE(window.HasWindow());
}

std::string SettingsWindowTest::SettingsBytes() const {
  std::ifstream in(MapPath(SettingsFile::Path), std::ios::binary);
  // A file that did not open yields no characters, so a missing file and an empty one look alike.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string SettingsWindowTest::ExpectedIni(const std::vector<std::u16string>& lines) {
  std::string bytes;
  for (const std::u16string& line : lines) bytes += ToAnsi(line) + "\r\n";
  return bytes;
}

std::string SettingsWindowTest::DesktopFile(std::u16string_view name) {
  return MapPath(GetDesktopFolder() + WideText(name));
}

bool SettingsWindowTest::FileExists(const std::string& nativePath) { return std::filesystem::exists(nativePath); }

size_t SettingsWindowTest::FileSize(const std::string& nativePath) {
  std::error_code error;
  const auto size = std::filesystem::file_size(nativePath, error);
  // A missing file counts as 0 bytes, the same as an empty one.
  return error ? 0 : static_cast<size_t>(size);
}

std::string SettingsWindowTest::Scan(const std::string& nativePath) {
  return RunCommand("zbarimg -q '" + nativePath + "' 2>/dev/null");
}

std::string SettingsWindowTest::ScanQrWithZxing(const std::string& nativePath) {
  return RunCommand("ZXingReader -bytes -format QRCode '" + nativePath + "' 2>/dev/null");
}

WindowRect ScaledAt(const WindowRect& d, double scale) {
  // Each value is rounded separately: 75 at 1.5 is 112.5, plus 0.5 is 113.
  auto s = [scale](int32_t v) { return static_cast<int32_t>(v * scale + 0.5); };
  return {s(d.left), s(d.top), s(d.width), s(d.height)};
}

void ExpectControlMatches(const Control& control, const ControlRow& row, double scale, WindowHandle form,
                          WindowHandle group) {
  SCOPED_TRACE("control " + std::to_string(row.id));
  const Window* window = control.LiveWindow();
  // Ends this function alone; the calling test goes on to its next control.
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->id, row.id);
  // Texts are compared as UTF-8 so that a mismatch prints readably.
  EXPECT_EQ(ToUtf8(window->className), ToUtf8(row.kind));
  EXPECT_EQ(ToUtf8(window->text), ToUtf8(row.caption));
  EXPECT_EQ(window->rect, ScaledAt(row.design, scale));
  EXPECT_EQ(ToUtf8(window->fontText), ToUtf8(row.font));
  EXPECT_EQ(window->parent, row.inGroup ? group : form);
  EXPECT_EQ(window->IsVisible(), row.visible);
}
