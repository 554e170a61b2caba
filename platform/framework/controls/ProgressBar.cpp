/*
 * Clamps range and position instead of refusing values.
 */
#include "platform/framework/controls/ProgressBar.h"
#include <algorithm>

void ProgressBar::SetRange(int32_t minimum, int32_t maximum) {
  ProgressState& state = KindState(stored_);
  state.minimum = std::clamp(minimum, 0, RangeLimit);
  // The settled minimum limits the maximum: SetRange(50, 20) gives 50 to 50, and a position of 10
  // then becomes 50.
  state.maximum = std::clamp(maximum, state.minimum, RangeLimit);
  state.position = std::clamp(state.position, state.minimum, state.maximum);
}

void ProgressBar::SetPosition(int32_t position) {
  ProgressState& state = KindState(stored_);
  state.position = std::clamp(position, state.minimum, state.maximum);
}
