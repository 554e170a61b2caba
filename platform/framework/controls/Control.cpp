/*
 * Creates and destroys a control's window through WindowRegistry and turns left-button and click
 * input into events, fired only when DeliversEvents agrees.
 */
#include "platform/framework/controls/Control.h"
#include <memory>
#include "platform/framework/windows/WindowRegistry.h"

bool Control::Create(const WindowBase& parent, const WindowRect& rect, int32_t id) {
  // A second call keeps the existing window and ignores the new arguments.
  if (HasWindow()) return true;
  if (!parent.HasWindow()) return false;
  // Held until Create returns, so AfterCreate too runs inside the registry's creation context, if
  // there is one.
  std::unique_ptr<ActivationScope> scope;
  if (auto context = WindowRegistry::Instance().CreationContext())
    scope = std::make_unique<ActivationScope>(context);
  id_ = id;
  SetRect(rect);
  Window init;
  init.parent = parent.Handle();
  init.id = id;
  init.rect = rect;
  init.state = InitialState();
  RegisterWindow(std::move(init), WS_CHILD | KindStyle());
  AfterCreate();
  return HasWindow();
}

void Control::Destroy() {
  if (Window* window = LiveWindow()) WindowRegistry::Instance().Destroy(window->handle);
}

WindowHandle Control::ParentHandle() const {
  Window* window = LiveWindow();
  return window ? window->parent : 0;
}

void Control::HandleInput(const UserInput& input) {
  if (input.kind == UserInput::Kind::LeftButtonDown && DeliversEvents())
    LeftButtonDownEvent.Fire(this, input.x, input.y, input.keyFlags);
}

void Control::FireClick() {
  if (DeliversEvents()) ClickEvent.Fire(this);
}
