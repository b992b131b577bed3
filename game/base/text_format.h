// Localised texts with numbered placeholders ("{0} coins").
#pragma once

#include <initializer_list>
#include <string>

namespace game::Common {

// `format` with each "{i}" replaced by the i-th argument (localised texts with placeholders).
std::string Format(std::string format, std::initializer_list<std::string> args);

}  // namespace game::Common
