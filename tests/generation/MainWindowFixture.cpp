/*
 * Sets up and tears down a complete plug-in session for each main-window test. SetUp maps the C:
 * and D: drives into a fresh temporary folder, resets the scripted user and the recorder, then
 * builds the host, the module and the session in that order. Tests queue actions on the scripted
 * user and call Run to play them; results are read back from the window registry and the recorder.
 * Folder, network, clock and DPI settings are process-wide, so TearDown puts them back.
 */
#include "tests/generation/MainWindowFixture.h"
#include <stdlib.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include "platform/framework/core/Clock.h"
#include "platform/framework/net/ConnectionState.h"
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"

void MainWindowTest::SetUp() {
  // mkdtemp writes the final name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char pattern[] = "/tmp/tavrik-mainwindow-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  root = pattern;
  SetDriveRoot(root);
  ASSERT_TRUE(CreateFolder(u"D:\\"));
  ASSERT_TRUE(CreateFolder(u"C:\\work"));
  SetCurrentFolder(u"C:\\work");
  SetNetworkStateOverride(ConnectionLan);
  user.Reset();
  user.SetPatience(3000);
  user.SetAutoAnswerMessageBoxes(true);
  UiRecorder::Instance().Clear();
  host = std::make_unique<hostapp::Host>();
  std::string error;
  module = hostapp::PluginModule::Load(TAVRIK_BINARY_DIR "/bin/Doradav2.so", error);
  ASSERT_TRUE(module) << error;
  IVGAppPlugin* plugin = nullptr;
  module->Attach(&plugin);
  ASSERT_NE(plugin, nullptr);
  session = std::make_unique<hostapp::PluginSession>(*host, plugin);
  ASSERT_EQ(session->Load(), S_OK);
  ASSERT_EQ(session->StartSession(), S_OK);
  host->NewDocument(u"版面");
}

void MainWindowTest::TearDown() {
  EXPECT_FALSE(user.Failed()) << ToUtf8(user.FailureText());
  user.Reset();
  // TearDown also runs when an ASSERT stopped SetUp half way, so session and host may still be
  // null here.
  if (session) {
    session->StopSession();
    session->Unload();
    session->Release();
  }
  // The session was built on the host and on an object from the module, so it goes first, then the
  // module, and the host last.
  session.reset();
  if (host) host->ReleaseSinks();
  module.reset();
  host.reset();
  ClearNetworkStateOverride();
  SetFixedLocalTime(std::nullopt);
  SetDisplayDpi(96);
  SetCurrentFolder(u"");
  SetDriveRoot("");
  std::error_code ignored;
  std::filesystem::remove_all(root, ignored);
}

void MainWindowTest::OpenMainWindow() {
  ASSERT_EQ(host->RunCommand(u"Doradav2"), 1);
  ASSERT_NE(Main(), 0);
  MessageLoop::DelayWithMessages(0);
  while (MessageLoop::DispatchPending()) {
  }
}

void MainWindowTest::CloseMainWindow() {
  user.CloseWindow(MainTitle);
  Run();
}

WindowHandle MainWindowTest::Main() const {
  for (const auto& window : WindowRegistry::Instance().TopLevelWindows())
    if (window->text == MainTitle) return window->handle;
  return 0;
}

std::shared_ptr<Window> MainWindowTest::ControlWindow(int32_t id) const {
  // Breadth-first search: the list grows while it is walked, and an index stays valid when
  // push_back reallocates.
  std::vector<WindowHandle> parents{Main()};
  for (size_t i = 0; i < parents.size(); ++i)
    for (const auto& child : WindowRegistry::Instance().Children(parents[i])) {
      if (child->id == id) return child;
      parents.push_back(child->handle);
    }
  return nullptr;
}

GridState MainWindowTest::Grid() const {
  const auto grid = ControlWindow(132);
  // The cast returns a copy of the state and throws std::bad_any_cast if the control holds another
  // type.
  return grid ? std::any_cast<GridState>(grid->state) : GridState{};
}

ComboState MainWindowTest::Combo() const {
  const auto combo = ControlWindow(104);
  return combo ? std::any_cast<ComboState>(combo->state) : ComboState{};
}

WideText MainWindowTest::ControlText(int32_t id) const {
  const auto control = ControlWindow(id);
  return control ? control->text : WideText(u"<no control>");
}

std::vector<std::vector<WideText>> MainWindowTest::Cells() const { return Grid().rows; }

void MainWindowTest::Run() {
  EXPECT_TRUE(user.RunUntilDone()) << ToUtf8(user.FailureText());
}

void MainWindowTest::Click(int32_t id) {
  user.Click(MainTitle, id);
  Run();
}

void MainWindowTest::ImportCsv(std::u16string_view path) {
  user.Click(MainTitle, 102);
  // Both steps are queued before Run, so the answer is already waiting when the click opens the
  // dialog.
  user.AnswerFileDialog(path);
  Run();
}

void MainWindowTest::ChooseColumn(int32_t index) {
  user.ChooseItem(MainTitle, 104, index);
  Run();
}

std::vector<WideText> MainWindowTest::TakeMessages() {
  std::vector<WideText> texts;
  for (const UiEvent& box : UiRecorder::Instance().EventsOf(UiEvent::Kind::MessageBox)) {
    EXPECT_EQ(box.caption, u"信息:");
    // Main() is looked up now, not when the box was shown, so call this while the window is still
    // open.
    EXPECT_EQ(box.owner, Main());
    texts.push_back(box.text);
  }
  UiRecorder::Instance().Clear();
  return texts;
}

std::string MainWindowTest::Native(std::u16string_view path) const { return MapPath(path); }

void MainWindowTest::WriteBytes(std::u16string_view path, const std::string& bytes) const {
  ASSERT_TRUE(WriteFileBytes(path, ByteBlock(bytes.begin(), bytes.end())));
}

std::string MainWindowTest::ReadBytes(std::u16string_view path) const {
  ByteBlock bytes;
  // The marker keeps a missing file distinct from an empty one, which gives "".
  if (!ReadFileBytes(path, bytes)) return "<missing>";
  return std::string(bytes.begin(), bytes.end());
}

std::string FixturePath(const std::string& name) {
  return TAVRIK_SOURCE_DIR "/tests/generation/fixtures/" + name;
}
