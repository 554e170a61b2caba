#pragma once
#include <cstdint>
#include "platform/base/BasicTypes.h"

// One act of the user on a control, as the scripted user delivers it.
struct UserInput {
  enum class Kind { Click, LeftButtonDown, Key, Paste, ChooseItem, SetCheck, MoveSlider };
  Kind kind = Kind::Click;
  char16_t key = 0;      // Key: one typed character (control characters included)
  WideText text;         // Paste: the pasted text
  int32_t value = 0;     // ChooseItem: the index; MoveSlider: the position; SetCheck: 1 ticked
  int32_t x = 0;         // LeftButtonDown: the pointer in the control's client area
  int32_t y = 0;
  uint32_t keyFlags = 1;  // LeftButtonDown: the left button's flag
};
