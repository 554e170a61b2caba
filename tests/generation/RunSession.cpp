/*
 * Sets up a temporary drive, a host and the loaded plug-in for one test, then plays a user's
 * actions on the main window and reads back the results. Each action is scripted on the
 * ScriptedUser and played out by Deliver, which returns false and records the reason when the
 * script fails. The drive root, the scripted user and the event recorder are shared by the whole
 * process, so sessions must follow one another and not overlap.
 */
#include "tests/generation/RunSession.h"
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <filesystem>
#include <functional>
#include "platform/framework/imaging/Bitmap.h"
#include "platform/framework/files/FilePaths.h"
#include "platform/framework/imaging/ImageCodec.h"
#include "platform/framework/files/Ini.h"
#include "platform/framework/controls/ProgressBar.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/WindowRegistry.h"

// An early return leaves failure_ set, ready_ not set, and the later members empty; the destructor
// copes with that.
RunSession::RunSession() {
  // Under the system's temporary folder (TMPDIR), which decides the file system the work files
  // go to.
  std::error_code error;
  // mkdtemp overwrites the six X characters in place, so the string holds the real folder name
  // afterwards.
  std::string pattern = (std::filesystem::temp_directory_path(error) / "tavrik-run-XXXXXX").string();
  if (error || !mkdtemp(pattern.data())) {
    failure_ = "no temporary folder";
    return;
  }
  root_ = pattern;
  // Must come before the folders are created, because C: and D: paths are mapped below this root.
  SetDriveRoot(root_);
  for (const char16_t* folder : {u"C:\\VadOraz", u"D:\\", u"C:\\Host", u"C:\\pics", u"C:\\data"})
    CreateFolder(folder);
  SetProgramFolder(u"C:\\Host\\");
  ScriptedUser::Instance().Reset();
  // Nobody is there to close a message box, so each one is answered automatically and read from
  // the recorder later.
  ScriptedUser::Instance().SetAutoAnswerMessageBoxes(true);
  // Drops events of earlier sessions, which MessageBoxes would otherwise return as this run's.
  UiRecorder::Instance().Clear();

  host_ = std::make_unique<hostapp::Host>();
  host_->SetAppWindowHandle(0x5A0010);
  document_ = host_->NewDocument(u"Layout", PageWidth, PageHeight, VgUnitMillimetre);
  document_->unit = VgUnitMillimetre;
  module_ = hostapp::PluginModule::Load(TAVRIK_BINARY_DIR "/bin/Doradav2.so", failure_);
  if (!module_) return;
  IVGAppPlugin* plugin = nullptr;
  module_->Attach(&plugin);
  session_ = std::make_unique<hostapp::PluginSession>(*host_, plugin);
  session_->Load();
  session_->StartSession();
  host_->RunCommand(u"Doradav2");
  // The window's first activation runs its self-check; let it finish before the user acts.
  ScriptedUser::Instance().RunUntilDone();
  ready_ = MainWindowHandle() != 0;
  if (!ready_) failure_ = "the main window did not open";
}

// Takes things down in reverse order of dependence. The plug-in session and the host's sinks go
// while the library is still loaded, since their code may live in it, and the host goes last
// because the session was built on it.
RunSession::~RunSession() {
  if (session_) {
    session_->StopSession();
    session_->Unload();
    session_->Release();
    session_.reset();
  }
  if (host_) host_->ReleaseSinks();
  module_.reset();
  host_.reset();
  ScriptedUser::Instance().Reset();
  ScriptedUser::Instance().SetAutoAnswerMessageBoxes(false);
  SetDriveRoot("");
  std::error_code error;
  // Setting TAVRIK_KEEP_RUN to any value keeps the folder for inspection. The error_code form is
  // used so that a failed removal does not throw out of the destructor.
  if (!root_.empty() && !getenv("TAVRIK_KEEP_RUN")) std::filesystem::remove_all(root_, error);
}

hostapp::ShapePtr RunSession::AddText(double left, double top, const WideText& text, double fontSize) {
  return host_->AddText(left, top, text, fontSize);
}

hostapp::ShapePtr RunSession::AddRectangle(double left, double top, double width, double height) {
  return host_->AddRectangle(left, top, width, height);
}

std::string RunSession::Native(std::u16string_view path) const { return MapPath(path); }

// Each entry is a whole row with its commas already in place; nothing is quoted or escaped here.
// The file is written in the ANSI code page with CRLF line ends.
void RunSession::WriteCsv(std::u16string_view path, const std::vector<WideText>& lines) const {
  WideText text;
  for (const WideText& line : lines) text += line + u"\r\n";
  const std::string bytes = ToAnsi(text);
  WriteFileBytes(path, ByteBlock(bytes.begin(), bytes.end()));
}

void RunSession::WritePng(std::u16string_view path, int width, int height, uint32_t argb) const {
  WriteFileBytes(path, EncodePng(Bitmap(width, height, argb)));
}

void RunSession::WriteSetting(std::u16string_view section, std::u16string_view key,
                              std::u16string_view value) const {
  IniWrite(section, key, value, u"D:\\En.ini");
}

bool RunSession::Deliver() {
  ScriptedUser& user = ScriptedUser::Instance();
  const bool done = user.RunUntilDone();
  if (!done) failure_ = "scripted user: " + ToUtf8(user.FailureText());
  return done;
}

bool RunSession::ImportCsv(std::u16string_view path) {
  ScriptedUser::Instance().Click(MainTitle, ids::ImportCsv);
  // The answer is scripted before Deliver runs, because the dialog opens while the click is being
  // handled.
  ScriptedUser::Instance().AnswerFileDialog(path);
  return Deliver();
}

bool RunSession::Bind(const hostapp::ShapePtr& shape, int32_t column, int32_t bindButtonId) {
  // The bind button works on the host's current selection, so the shape is selected first. The
  // column is the zero-based position in the combo box.
  host_->Select({shape});
  ScriptedUser::Instance().ChooseItem(MainTitle, ids::Combo, column);
  ScriptedUser::Instance().Click(MainTitle, bindButtonId);
  return Deliver();
}

bool RunSession::SetParameters(int32_t horizontal, int32_t vertical, int32_t wrap, bool paged) {
  ScriptedUser& user = ScriptedUser::Instance();
  // Six backspaces empty a field of up to six characters before the new number is typed; a longer
  // entry would keep its beginning.
  const WideText clear = u"\b\b\b\b\b\b";
  user.TypeText(MainTitle, ids::HorizontalSpacing, clear + WideFromAscii(std::to_string(horizontal)));
  user.TypeText(MainTitle, ids::VerticalSpacing, clear + WideFromAscii(std::to_string(vertical)));
  user.TypeText(MainTitle, ids::WrapCount, clear + WideFromAscii(std::to_string(wrap)));
  user.SetCheck(MainTitle, ids::Paged, paged);
  return Deliver();
}

bool RunSession::Start(const std::vector<hostapp::ShapePtr>& layout, const std::vector<WideText>& closeWindows) {
  host_->Select(layout);
  ScriptedUser::Instance().Click(MainTitle, ids::Start);
  // The closings are scripted behind the click, in the order of the titles given.
  for (const WideText& title : closeWindows) ScriptedUser::Instance().CloseWindow(std::u16string_view(title));
  return Deliver();
}

WindowHandle RunSession::MainWindowHandle() const {
  for (const auto& window : WindowRegistry::Instance().TopLevelWindows())
    if (window->text == MainTitle) return window->handle;
  return 0;
}

WindowHandle RunSession::ControlHandle(int32_t id) const {
  // Searches depth first, so controls nested in panels are found too, and the first match wins.
  // The result is 0 when no control has the id.
  std::function<WindowHandle(WindowHandle)> find = [&](WindowHandle parent) -> WindowHandle {
    for (const auto& child : WindowRegistry::Instance().Children(parent)) {
      if (child->id == id) return child->handle;
      if (WindowHandle inner = find(child->handle)) return inner;
    }
    return 0;
  };
  return find(MainWindowHandle());
}

WideText RunSession::ControlText(int32_t id) const { return GetWindowText(ControlHandle(id)); }

ProgressBar* RunSession::Progress() const {
  auto window = WindowRegistry::Instance().Find(ControlHandle(ids::ProgressBar));
  // Null when the control is not found or is not a ProgressBar.
  return window ? dynamic_cast<ProgressBar*>(window->object) : nullptr;
}

std::vector<UiEvent> RunSession::MessageBoxes() const {
  return UiRecorder::Instance().EventsOf(UiEvent::Kind::MessageBox);
}

std::vector<hostapp::ShapePtr> RunSession::Shapes(size_t page) const {
  std::vector<hostapp::ShapePtr> found;
  // A group comes before its members, and a deleted group hides all of them.
  std::function<void(const hostapp::ShapePtr&)> add = [&](const hostapp::ShapePtr& shape) {
    if (shape->deleted) return;
    found.push_back(shape);
    for (const auto& child : shape->children) add(child);
  };
  // Pages are counted from 0 in the document made by the constructor, even if another one has
  // become active since. A page past the end gives an empty list.
  if (page >= document_->pages.size()) return found;
  for (const auto& layer : document_->pages[page]->layers)
    for (const auto& shape : layer->shapes) add(shape);
  return found;
}

std::string RunCommand(const std::string& command, int* status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
  // Called after the output has been read to its end, so the command cannot block on a full pipe
  // while this waits for it.
  const int code = pclose(pipe);
  // A command that was ended by a signal has no exit code and is reported as -1.
  if (status) *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
  return output;
}
