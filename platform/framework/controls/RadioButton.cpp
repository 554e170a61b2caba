#include "platform/framework/controls/RadioButton.h"
#include <vector>
#include "platform/framework/windows/WindowRegistry.h"

void RadioButton::ClearGroupSiblings() {
  Window* self = LiveWindow();
  if (!self) return;
  const auto siblings = WindowRegistry::Instance().Children(self->parent);
  // Find the group around this button: from the last WS_GROUP at or before it to the next one.
  size_t selfAt = 0;
  while (selfAt < siblings.size() && siblings[selfAt].get() != self) ++selfAt;
  size_t first = selfAt;
  while (first > 0 && !(siblings[first]->style & WS_GROUP)) --first;
  for (size_t i = first; i < siblings.size(); ++i) {
    Window& sibling = *siblings[i];
    if (i > first && (sibling.style & WS_GROUP)) break;
    if (&sibling == self || sibling.className != ClassName) continue;
    if (auto* state = std::any_cast<ButtonCheckState>(&sibling.state)) state->check = 0;
  }
}

void RadioButton::OnUserClick() {
  SetChecked(true);
  ClearGroupSiblings();
  FireClick();
}
