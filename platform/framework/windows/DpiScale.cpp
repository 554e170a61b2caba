/*
 * Holds the display's dpi and the screen size in atomics, replaces settings that are not positive,
 * and converts design values to pixels.
 */
#include "platform/framework/windows/DpiScale.h"
#include <algorithm>
#include <atomic>

namespace {
std::atomic<int> displayDpi{96};
std::atomic<int32_t> screenWidth{1920};
std::atomic<int32_t> screenHeight{1080};
}  // namespace

void SetDisplayDpi(int dpi) { displayDpi = dpi > 0 ? dpi : 96; }
int DisplayDpi() { return displayDpi; }
double DpiScale() { return std::max(1.0, displayDpi / 96.0); }
// The added half rounds non-negative values to the nearest: at 144 dpi the scale is 1.5, so 5
// gives int(7.5 + 0.5) = 8.
int32_t Scale(int32_t designValue) { return static_cast<int32_t>(designValue * DpiScale() + 0.5); }

void SetScreenSize(int32_t width, int32_t height) {
  screenWidth = std::max(1, width);
  screenHeight = std::max(1, height);
}
int32_t ScreenWidth() { return screenWidth; }
int32_t ScreenHeight() { return screenHeight; }

WindowRect Scale(const WindowRect& r) { return {Scale(r.left), Scale(r.top), Scale(r.width), Scale(r.height)}; }
