// Frame time: delta time, unscaled delta, frame count and time since start, set by App.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  // Scaled seconds of the current frame.
  static float DeltaTime();
  static float UnscaledDeltaTime();
  // Frames begun since start (the first frame is 1).
  static int64_t FrameCount();
  // Scaled and unscaled seconds since start, at the beginning of this frame.
  static double TimeSinceStart();
  static double UnscaledTimeSinceStart();
  static float TimeScale();
  static void SetTimeScale(float scale);
  // The physics step.
  static constexpr float FixedDeltaTime() { return 0.02f; }

  // Advances to a new frame of `unscaledDt` seconds (App and tests).
  static void BeginFrame(double unscaledDt);
  // Back to time zero (tests).
  static void Reset();
};

}  // namespace engine
