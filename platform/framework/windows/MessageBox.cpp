/*
 * Records a message box, then either answers it at once or holds the caller in a modal loop until
 * the scripted user answers or gives up; both ways return IDOK.
 */
#include "platform/framework/windows/MessageBox.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/ScriptedUser.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

int ShowMessageBox(WindowHandle owner, std::u16string_view text, std::u16string_view caption, uint32_t type) {
  WindowRegistry& registry = WindowRegistry::Instance();
  const WindowHandle focus = registry.FocusWindow();
  UiRecorder::Instance().Record(
      {UiEvent::Kind::MessageBox, owner, WideText(caption), WideText(text), type & MB_ICONMASK});
  // Leaves after recording but before the owner is disabled or a loop starts, so there is nothing
  // to restore.
  if (ScriptedUser::Instance().AutoAnswersMessageBoxes()) return IDOK;
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, false);
  ModalFrame frame{ModalFrame::Kind::MessageBox, owner, WideText(text)};
  MessageLoop::RunModal(frame, [] { return false; });
  if (ownerWasEnabled) EnableWindow(owner, true);
  // The window that had the focus may have been destroyed while the loop ran.
  if (IsWindow(focus)) registry.SetFocus(focus);
  return IDOK;
}

void MessageBeep(uint32_t type) { UiRecorder::Instance().Record({UiEvent::Kind::Beep, 0, {}, {}, type}); }
