// The quadratic curve of departure paths, and distances in the x-y plane.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace game::Common {

// (1-t)^2 p0 + 2(1-t)t p1 + t^2 p2: the quadratic curve through three control points.
engine::Vec3 CalculateCubicBezierPoint(float t, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2);
// segmentNum points of that curve at t = i / segmentNum, i = 1..segmentNum (the start is not
// in the list, the end is the last point).
std::vector<engine::Vec3> GetBeizerList(engine::Vec3 start, engine::Vec3 control, engine::Vec3 end,
                                        int segmentNum);
// Distance in the x-y plane; z is ignored.
float Distance(engine::Vec3 pos1, engine::Vec3 pos2);

}  // namespace game::Common
