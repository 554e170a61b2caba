#pragma once
#include <string>
#include "platform/framework/imaging/Bitmap.h"

class FormWindow;

// A picture of a form as a user would see it: its frame and title bar, its client area with its
// background picture, and every visible control drawn by its kind, the first-created on top.
// This is how a person looks at a window on this machine.
class FormSnapshot {
public:
  static constexpr int TitleBarHeight = 30;
  static constexpr int BorderWidth = 1;

  // Empty when the form has no window.
  static Bitmap Render(const FormWindow& form);
  // Writes the picture as a PNG file (a native path); false when it cannot.
  static bool SavePng(const FormWindow& form, const std::string& nativePath);
};
