/*
 * Computes points on a quadratic curve at even steps of t and measures distance in the plane.
 */
#include "game/base/curves.h"

#include <cmath>

namespace game::Common {

engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2) {
  const float u = 1.f - t;
  return p0 * (u * u) + p1 * (2.f * u * t) + p2 * (t * t);
}

std::vector<engine::Vec3> GetBeizerList(engine::Vec3 start, engine::Vec3 control, engine::Vec3 end,
                                        int segmentNum) {
  std::vector<engine::Vec3> points;
  // A zero or negative count ends here with an empty list, so the cast and the division below see
  // a positive number.
  if (segmentNum <= 0) return points;
  points.reserve(static_cast<std::size_t>(segmentNum));
  for (int i = 1; i <= segmentNum; ++i) {
    // Both casts matter, since integer division would give 0 for every i below segmentNum. With 4
    // segments t is 0.25, 0.5, 0.75 and 1.
    const float t = static_cast<float>(i) / static_cast<float>(segmentNum);
    points.push_back(CalculateCubicBezierPoint(t, start, control, end));
  }
  return points;
}

float Distance(engine::Vec3 pos1, engine::Vec3 pos2) {
  return engine::Vec2::Distance(pos1.xy(), pos2.xy());
}

}  // namespace game::Common
