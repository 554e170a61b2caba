/*
 * Keeps the slider's position inside its range and reports the user's moves.
 */
#include "platform/framework/controls/SliderBar.h"
#include <algorithm>

void SliderBar::SetRange(int32_t minimum, int32_t maximum) {
  SliderState& state = KindState(stored_);
  state.minimum = minimum;
  // A maximum below the minimum is raised to it: SetRange(10, 5) gives 10 to 10.
  state.maximum = std::max(minimum, maximum);
  state.position = std::clamp(state.position, state.minimum, state.maximum);
}

void SliderBar::SetPosition(int32_t position) {
  SliderState& state = KindState(stored_);
  state.position = std::clamp(position, state.minimum, state.maximum);
}

void SliderBar::SetSelection(bool show, int32_t start, int32_t end) {
  SliderState& state = KindState(stored_);
  state.showSelection = show;
  state.selectionStart = start;
  state.selectionEnd = end;
}

void SliderBar::HandleInput(const UserInput& input) {
  if (input.kind != UserInput::Kind::MoveSlider) return Control::HandleInput(input);
  SetPosition(input.value);
  // Sends the clamped position, not the raw input: a move to 150 on a 0 to 100 range reports 100.
  if (DeliversEvents()) MovedEvent.Fire(this, Position());
}
