/*
 * Creates, shows and closes top-level windows and runs them modally. Create and ShowAt both go
 * through CreateOwned, which registers the window hidden, builds its controls, fires the created
 * event and shows it last. ShowAt then pumps a modal loop until the window is gone. Handlers run
 * during creation and may close the window, so its existence is tested again after they return.
 */
#include "platform/framework/windows/FormWindow.h"
#include <memory>
#include "platform/framework/windows/DpiScale.h"
#include "platform/framework/windows/MessageBox.h"
#include "platform/framework/windows/MessageLoop.h"
#include "platform/framework/windows/UiRecorder.h"
#include "platform/framework/windows/WindowRegistry.h"

FormWindow::~FormWindow() {
  // The window goes while the form is still whole, so its controls hear of it first.
  Close();
}

int32_t FormWindow::GetDesignWidth() const { return Scale(320); }
int32_t FormWindow::GetDesignHeight() const { return Scale(240); }

void FormWindow::SetAlwaysOnTop(bool on) {
  form_.alwaysOnTop = on;
  Window* window = LiveWindow();
  if (!window) return;
  window->exStyle = on ? (window->exStyle | WS_EX_TOPMOST) : (window->exStyle & ~WS_EX_TOPMOST);
  WindowRegistry::Instance().BringToTop(window->handle);
}

uint32_t FormWindow::FrameStyle(bool modal) const {
  if (modal) return WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
  return WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | (form_.minimizeBox ? WS_MINIMIZEBOX : 0) |
         (form_.maximizeBox ? WS_MAXIMIZEBOX : 0);
}

WindowRect FormWindow::CentredRect() const {
  const int32_t width = GetDesignWidth(), height = GetDesignHeight();
  // On a 1920 x 1080 screen at 96 dpi the default 320 x 240 design lands at left 800, top 420.
  return {(ScreenWidth() - width) / 2, (ScreenHeight() - height) / 2, width, height};
}

bool FormWindow::Create(const FormWindow* owner, std::optional<WindowRect> rect, bool modal) {
  return CreateOwned(owner ? owner->Handle() : 0, rect, modal);
}

bool FormWindow::CreateOwned(WindowHandle owner, std::optional<WindowRect> rect, bool modal) {
  if (HasWindow()) return true;
  std::unique_ptr<ActivationScope> scope;
  // When the registry has a creation context, its scope lasts until this function returns, so the
  // controls, the created event and the activation run inside it.
  if (auto context = WindowRegistry::Instance().CreationContext())
    scope = std::make_unique<ActivationScope>(context);
  Window init;
  init.owner = owner;
  init.rect = rect.value_or(CentredRect());
  init.exStyle = (modal ? WS_EX_DLGMODALFRAME : 0) | (form_.alwaysOnTop ? WS_EX_TOPMOST : 0);
  // Remembers the wanted visibility while the window itself is registered without it; the
  // WS_VISIBLE test further down reads it back.
  const uint32_t style =
      FrameStyle(modal) | form_.creationStyle | (modal || IsVisible() ? WS_VISIBLE : 0);
  std::shared_ptr<Window> window = RegisterWindow(std::move(init), style & ~WS_VISIBLE);
  window->style &= ~WS_VISIBLE;  // shown only once its controls and start-up are in place
  CreateControls();
  if (HasWindow() && DeliversEvents()) CreatedEvent.Fire(this);
  // A handler that closed the form ends creation here, before its old handle is shown or
  // activated.
  if (!HasWindow()) return false;
  if (style & WS_VISIBLE) {
    ShowWindow(window->handle, true);
    WindowRegistry::Instance().Activate(window->handle);
  }
  return true;
}

void FormWindow::Show() {
  SetVisible(true);
  if (Window* window = LiveWindow()) WindowRegistry::Instance().Activate(window->handle);
}

void FormWindow::Close() {
  if (Window* window = LiveWindow()) WindowRegistry::Instance().Destroy(window->handle);
}

int FormWindow::ShowAt(std::optional<WindowRect> rect) {
  if (HasWindow()) return 0;
  WindowRegistry& registry = WindowRegistry::Instance();
  // Taken before creation, because creating the modal window activates it and the earlier active
  // window could no longer be asked for.
  const WindowHandle owner = registry.ActiveWindow();
  const bool ownerWasEnabled = owner && IsWindowEnabled(owner);
  UiRecorder::Instance().Record({UiEvent::Kind::ModalWindow, owner, Title(), {}, 0});
  if (owner) EnableWindow(owner, false);
  ++modalDepth_;
  ModalFrame frame{ModalFrame::Kind::Window, 0, Title()};
  if (CreateOwned(owner, rect, true)) {
    frame.window = Handle();
    MessageLoop::RunModal(frame, [this] { return !HasWindow(); });
  }
  --modalDepth_;
  Close();
  // Enabled again only if it was enabled on entry, so an owner that an outer modal show had
  // disabled stays disabled.
  if (owner && ownerWasEnabled) EnableWindow(owner, true);
  if (IsWindow(owner)) registry.Activate(owner);
  return frame.gaveUp ? 0 : 1;
}

int FormWindow::ShowMessage(std::u16string_view text, std::u16string_view caption) {
  return ShowMessageBox(Handle(), text, caption, MB_OK);
}

void FormWindow::OnFirstActivation() {
  if (DeliversEvents()) FirstActivationEvent.Fire(this);
}
