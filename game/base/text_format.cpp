/*
 * Fills the placeholders one argument at a time, from {0} upwards.
 */
#include "game/base/text_format.h"

namespace game::Common {

std::string Format(std::string format, std::initializer_list<std::string> args) {
  size_t i = 0;
  for (const std::string& value : args) {
    const std::string key = "{" + std::to_string(i++) + "}";
    for (size_t at = format.find(key); at != std::string::npos; at = format.find(key, at)) {
      format.replace(at, key.size(), value);
      // Continuing after the inserted text keeps a value that contains its own key from being
      // replaced again without end.
      at += value.size();
    }
  }
  return format;
}

}  // namespace game::Common
