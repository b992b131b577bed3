/*
 * Turns hexadecimal colour text into float channels from 0 to 1, two digits to a channel, stopping
 * at the first bad pair.
 */
#include "game/base/color_text.h"

#include "game/base/data_error.h"

namespace game::Common {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

engine::Color HexToColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) {
    throw DataError("Not a colour: \"" + std::string(hex) + "\"");
  }
  // Alpha starts at 1 because six-digit text fills only the first three channels.
  float channel[4] = {0, 0, 0, 1};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = HexDigit(hex[2 * i]);
    int lo = HexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw DataError("Not a colour: \"" + std::string(hex) + "\"");
    // "80" gives 8 * 16 + 0 = 128, about 0.502; "FF" gives exactly 1.
    channel[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  return {channel[0], channel[1], channel[2], channel[3]};
}

}  // namespace game::Common
