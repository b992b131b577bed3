// Easing functions: map a tween's normalised time (0..1) to its progress. Back eases overshoot
// (progress outside 0..1) on purpose.
#pragma once

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
};

// Progress at normalised time t; t is clamped to 0..1 first.
float EaseValue(Ease ease, float t);

// The ease's name as written in data ("Linear", "OutBack", ...), and back.
std::string_view EaseName(Ease ease);
std::optional<Ease> ParseEase(std::string_view name);

}  // namespace engine
