#pragma once
#include <array>
#include <cstdint>
#include "platform/vgcore/VgConstants.h"

namespace hostapp {

// Points per document unit, indexed by the unit code (0 is no unit).
inline constexpr std::array<double, 6> PointsPerUnit = {
    0.0,              // unused
    72.0,             // VgUnitInch
    1.0,              // VgUnitPoint
    72.0 / 25.4,      // VgUnitMillimetre
    720.0 / 25.4,     // VgUnitCentimetre
    0.75,             // VgUnitPixel, 96 per inch
};

constexpr bool IsKnownUnit(int32_t unit) {
  return unit >= VgUnitInch && unit < static_cast<int32_t>(PointsPerUnit.size());
}
constexpr double ToPoints(double value, int32_t unit) { return value * PointsPerUnit[unit]; }
constexpr double FromPoints(double points, int32_t unit) { return points / PointsPerUnit[unit]; }

}  // namespace hostapp
