/*
 * Prints user-visible events and progress text by comparing the current state with what was
 * printed before. Each poll reads the UiRecorder's list from eventsSeen_ onward, then looks for
 * the main window's progress label and compares it with lastProgress_.
 */
#include "platform/hostapp/program/TerminalWatcher.h"
#include <functional>
#include "platform/framework/windows/MessageLoop.h"
#include "platform/base/TextCodec.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

namespace hostapp {
namespace {

// Compared with the whole window text, so if the window's title differs in any way, no progress is
// printed.
constexpr std::u16string_view MainWindowTitle = u"Doradav2.6 愿世界和平";
constexpr int32_t ProgressLabelId = 124;

const char* KindName(UiEvent::Kind kind) {
  switch (kind) {
    case UiEvent::Kind::MessageBox: return "message box";
    case UiEvent::Kind::Beep: return "beep";
    case UiEvent::Kind::ShellOpen: return "opens";
    case UiEvent::Kind::OpenFileDialog: return "open-file dialog";
    case UiEvent::Kind::FolderBrowser: return "folder browser";
    case UiEvent::Kind::ModalWindow: return "window";
    case UiEvent::Kind::ScriptFailure: return "SCRIPT FAILURE";
  }
  return "event";
}

// Searches depth first and returns the first match, testing a child before its descendants.
std::shared_ptr<Window> FindChild(WindowHandle parent, int32_t id) {
  for (const auto& child : WindowRegistry::Instance().Children(parent)) {
    if (child->id == id) return child;
    if (auto deeper = FindChild(child->handle, id)) return deeper;
  }
  return nullptr;
}

}  // namespace

void TerminalWatcher::Start() {
  // A second Start while the timer runs does nothing. The callback holds this, so the timer must
  // be killed before the watcher goes away, which the destructor does through Stop.
  if (!timer_) timer_ = MessageLoop::SetTimer(0, 15, [this] { Poll(); });
}

void TerminalWatcher::Stop() {
  if (timer_) MessageLoop::KillTimer(timer_);
  timer_ = 0;
  // Picks up whatever happened since the last tick.
  Poll();
}

void TerminalWatcher::Poll() {
  ReportEvents();
  ReportProgress();
}

void TerminalWatcher::ReportEvents() {
  const auto events = UiRecorder::Instance().Events();
  for (; eventsSeen_ < events.size(); ++eventsSeen_) {
    const UiEvent& e = events[eventsSeen_];
    // Skipped in the output, yet still counted as seen.
    if (e.kind == UiEvent::Kind::Beep) continue;
    out_ << "[" << KindName(e.kind) << "]";
    if (!e.caption.empty()) out_ << " " << ToUtf8(e.caption) << ":";
    out_ << " " << ToUtf8(e.text) << "\n";
  }
  out_.flush();
}

void TerminalWatcher::ReportProgress() {
  for (const auto& window : WindowRegistry::Instance().TopLevelWindows()) {
    if (window->text != MainWindowTitle) continue;
    const auto label = FindChild(window->handle, ProgressLabelId);
    // lastProgress_ starts empty, so a label that has no text yet prints nothing.
    if (!label || label->text == lastProgress_) return;
    lastProgress_ = label->text;
    out_ << "[progress] " << ToUtf8(lastProgress_) << "\n";
    out_.flush();
    return;
  }
}

}  // namespace hostapp
