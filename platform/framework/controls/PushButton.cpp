/*
 * Turns a click into FireClick and leaves other input to Control.
 */
#include "platform/framework/controls/PushButton.h"

void PushButton::HandleInput(const UserInput& input) {
  if (input.kind == UserInput::Kind::Click) FireClick();
  else Control::HandleInput(input);
}
