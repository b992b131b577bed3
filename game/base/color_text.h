// Colours written as hexadecimal text in the tables ("RRGGBB", "RRGGBBAA").
#pragma once

#include <string_view>

#include "engine/core/math.h"

namespace game::Common {

// "RRGGBB" or "RRGGBBAA" (hexadecimal, either case); anything else throws DataError.
engine::Color HexToColor(std::string_view hex);
inline engine::Color SetColorAlpha(engine::Color color, float a) {
  color.a = a;
  return color;
}

}  // namespace game::Common
