/*
 * Keeps one process-wide clock that BeginFrame advances and the getters only read, so DeltaTime
 * and the totals stay fixed between two BeginFrame calls.
 */
#include "engine/core/time.h"

namespace engine {
namespace {
struct TimeState {
  double unscaledDt = 0;
  double dt = 0;
  int64_t frames = 0;
  double time = 0;
  double unscaledTime = 0;
  float scale = 1;
};
TimeState& T() {
  static TimeState t;
  return t;
}
}  // namespace

float Time::DeltaTime() { return static_cast<float>(T().dt); }
float Time::UnscaledDeltaTime() { return static_cast<float>(T().unscaledDt); }
int64_t Time::FrameCount() { return T().frames; }
double Time::TimeSinceStart() { return T().time; }
double Time::UnscaledTimeSinceStart() { return T().unscaledTime; }
float Time::TimeScale() { return T().scale; }
void Time::SetTimeScale(float scale) { T().scale = scale < 0 ? 0 : scale; }

void Time::BeginFrame(double unscaledDt) {
  auto& t = T();
  t.unscaledDt = unscaledDt;
  // The scale is applied once per frame: a later SetTimeScale leaves this dt alone, and 0.02 s at
  // scale 0.5 gives 0.01.
  t.dt = unscaledDt * t.scale;
  t.frames += 1;
  t.time += t.dt;
  t.unscaledTime += unscaledDt;
}

void Time::Reset() { T() = TimeState{}; }

}  // namespace engine
