#pragma once
#include <cstdint>
#include "platform/framework/windows/WindowStyles.h"

// The display's resolution, a process setting (default 96 dots per inch), and the scale that
// design sizes are multiplied by: dpi / 96, never below 1.
void SetDisplayDpi(int dpi);
int DisplayDpi();
double DpiScale();
// A design value on this display: int(v x scale + 0.5).
int32_t Scale(int32_t designValue);
// A design rectangle on this display, each value scaled.
WindowRect Scale(const WindowRect& designRect);

// The screen's size in pixels, a process setting (default 1920 x 1080); windows without a given
// position are centred on it.
void SetScreenSize(int32_t width, int32_t height);
int32_t ScreenWidth();
int32_t ScreenHeight();
