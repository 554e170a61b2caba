#include "platform/framework/controls/CheckBox.h"

void CheckBox::OnUserClick() {
  SetChecked(!IsChecked());
  FireClick();
}

void CheckBox::HandleInput(const UserInput& input) {
  switch (input.kind) {
    case UserInput::Kind::Click:
      OnUserClick();
      break;
    case UserInput::Kind::SetCheck:
      // Ticking a ticked box (or unticking a clear one) needs no click.
      if ((input.value != 0) != IsChecked()) OnUserClick();
      break;
    default:
      Control::HandleInput(input);
  }
}
