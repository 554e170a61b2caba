#pragma once
#include <cstdint>
#include <mutex>
#include <vector>
#include "platform/base/BasicTypes.h"
#include "platform/framework/windows/WindowStyles.h"

// One thing the program showed the user, in the order shown.
struct UiEvent {
  enum class Kind { MessageBox, Beep, ShellOpen, OpenFileDialog, FolderBrowser, ModalWindow, ScriptFailure };
  Kind kind = Kind::MessageBox;
  WindowHandle owner = 0;
  WideText caption;   // a box's caption, a dialog's title or the folder browser's prompt
  WideText text;      // a box's text, an opened path or address, a dialog's answer, a failure
  uint32_t code = 0;  // a box's icon bits or a beep's type
};

// Records everything shown, so tests and the host program can tell what a user would have seen.
class UiRecorder {
public:
  static UiRecorder& Instance();

  void Record(UiEvent event);
  std::vector<UiEvent> Events() const;
  std::vector<UiEvent> EventsOf(UiEvent::Kind kind) const;
  size_t Count(UiEvent::Kind kind) const;
  void Clear();

private:
  UiRecorder() = default;
  mutable std::mutex mutex_;
  std::vector<UiEvent> events_;
};
