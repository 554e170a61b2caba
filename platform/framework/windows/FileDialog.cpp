#include "platform/framework/windows/FileDialog.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

namespace {

// Runs one system dialog modally over its owner and gives the frame back with the answer.
ModalFrame RunDialog(ModalFrame::Kind kind, WindowHandle owner, const WideText& description) {
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  if (ownerWasEnabled) EnableWindow(owner, false);
  ModalFrame frame{kind, owner, description};
  MessageLoop::RunModal(frame, [] { return false; });
  if (ownerWasEnabled) EnableWindow(owner, true);
  if (!frame.answered) frame.cancelled = true;
  return frame;
}

}  // namespace

bool FileDialog::ShowOpen(WindowHandle owner) {
  UiRecorder::Instance().Record({UiEvent::Kind::OpenFileDialog, owner, title_, filter_, 0});
  const ModalFrame frame = RunDialog(ModalFrame::Kind::OpenFileDialog, owner,
                                     title_.empty() ? WideText(u"open-file dialog") : title_);
  if (frame.cancelled || frame.answer.empty()) return false;
  path_ = frame.answer;
  // A name typed without an extension gets the default one, as the system dialog does.
  const size_t nameStart = path_.find_last_of(u"\\/") + 1;
  if (!defaultExtension_.empty() && path_.find(u'.', nameStart) == WideText::npos)
    path_ += u"." + defaultExtension_;
  return true;
}

WideText BrowseForFolder(WindowHandle owner, std::u16string_view prompt) {
  UiRecorder::Instance().Record({UiEvent::Kind::FolderBrowser, owner, WideText(prompt), {}, 0});
  const ModalFrame frame = RunDialog(ModalFrame::Kind::FolderBrowser, owner, WideText(prompt));
  return frame.cancelled ? WideText() : frame.answer;
}
