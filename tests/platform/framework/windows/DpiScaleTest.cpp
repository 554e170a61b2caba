/*
 * Checks the scaling of design sizes by the display's dpi, where 96 means 100 %.
 */
#include "platform/framework/windows/DpiScale.h"
#include <gtest/gtest.h>
#include <array>

namespace {

struct ScaleCase {
  int dpi;
  int32_t design;
  int32_t expected;
};

// At 150 % the main window's client area and its first button's rectangle; below 100 % nothing
// shrinks.
constexpr std::array<ScaleCase, 10> ScaleCases{{
    {144, 518, 777}, {144, 561, 842}, {144, 416, 624}, {144, 32, 48}, {144, 87, 131}, {144, 37, 56},
    {120, 561, 701}, {120, 247, 309}, {72, 518, 518}, {96, 87, 87},
}};

// Halves round up: at 144 dpi, 561 * 1.5 = 841.5 gives 842.
TEST(DpiScaleTest, DesignValuesAreScaledAndRounded) {
  for (const ScaleCase& c : ScaleCases) {
    SetDisplayDpi(c.dpi);
    EXPECT_EQ(Scale(c.design), c.expected) << c.dpi << " dpi, design value " << c.design;
  }
  // The dpi is global, so it is put back for later tests.
  SetDisplayDpi(96);
}

TEST(DpiScaleTest, ScaleNeverGoesBelowOne) {
  // 48 / 96 would be 0.5; the factor is held at 1.
  SetDisplayDpi(48);
  EXPECT_DOUBLE_EQ(DpiScale(), 1.0);
  SetDisplayDpi(144);
  EXPECT_DOUBLE_EQ(DpiScale(), 1.5);
  SetDisplayDpi(96);
}

}  // namespace
