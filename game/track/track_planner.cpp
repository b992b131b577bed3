/*
 * Picks a random lane for one runner and works out the points and length of its way onto the
 * track. Both SetData overloads share the layout, but only the one with a house height sets the
 * joining point. GetPath reads that point, the lane centre and the departure point, so all three
 * must be set before it runs.
 */
#include "game/track/track_planner.h"

#include <cmath>

#include "engine/core/random.h"
#include "game/base/common.h"

namespace game {

float RoundAway(float value, int digits) {
  double scale = std::pow(10.0, digits);
  return static_cast<float>(std::round(static_cast<double>(value) * scale) / scale);
}

void TrackPlanner::LayOut(float rx, float centerY) {
  CenterPoint = {rx, centerY, 0};
  float oy = engine::Random::Range(-OFFSET_Y, OFFSET_Y);
  UpperPoint = {rx, centerY + oy + LINEAR_ECC, 0};
  SecondPoint = {rx, centerY + oy - LINEAR_ECC, 0};
}

void TrackPlanner::SetData(float centerY, float housePosY) {
  float rx = Common::GetRandom(-HalfWide, HalfWide, 2);
  float ry = Common::GetRandom(0, HalfWide, 2);
  startingPoint = {rx + MINOR_AXIS, housePosY + BaseHight + (rx + HalfWide) + ry};
  LayOut(rx, centerY);
}

void TrackPlanner::SetData(float centerY) {
  float rx = Common::GetRandom(-HalfWide, HalfWide, 2);
  LayOut(rx, centerY);
}

std::vector<engine::Vec3> TrackPlanner::GetPath() {
  // Undoes the sum in SetData, leaving house height plus ry: rx 0.2, house 3 and ry 0.4 give a
  // start y of 5.2 and a control y of 3.4.
  engine::Vec3 control{startingPoint.x,
                       RoundAway(startingPoint.y - BaseHight - (CenterPoint.x + HalfWide), 2), 0};
  engine::Vec3 start{departurePoint.x, departurePoint.y, 0};
  engine::Vec3 end{startingPoint.x, startingPoint.y, 0};
  std::vector<engine::Vec3> points = Common::GetBeizerList(start, control, end, PATH_POINTS);
  distance = 0;
  for (size_t i = 0; i + 1 < points.size(); ++i)
    distance += Common::Distance(points[i], points[i + 1]);
  return points;
}

bool TrackPlanner::ArrivalStartingPoint(engine::Vec2 pos) const {
  return startingPoint.x <= RoundAway(pos.x, 2);
}

}  // namespace game
