// TrackPlanner: a runner's own copy of its city's oval track in world coordinates (with a
// little random jitter so runners use different lanes), the curved departure path from a house
// onto the right straight, and the end-of-segment tests.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "game/base/e_direction.h"

namespace game {

enum class eAnimalRunState : int {
  None = 0,
  StraightUp = 1,
  UpperCircle = 2,
  StraightDown = 3,
  DownCircle = 4
};

class TrackPlanner {
 public:
  static constexpr float LINEAR_ECC = 5.5f;
  static constexpr float MINOR_AXIS = 3.25f;
  static constexpr float BaseHight = 1.0f;
  static constexpr float HalfWide = 0.6f;
  static constexpr int PATH_POINTS = 50;

  engine::Vec3 UpperPoint;
  engine::Vec3 CenterPoint;
  engine::Vec3 SecondPoint;
  float OFFSET_Y = 0.5f;

  engine::Vec2 DeparturePoint() const { return departurePoint; }
  engine::Vec2 StartingPoint() const { return startingPoint; }
  float Distance() const { return distance; }

  engine::Vec3 StraightUpEndPoint() const { return {CenterPoint.x + MINOR_AXIS, UpperPoint.y, 0}; }
  engine::Vec3 UpperCircleEndPoint() const { return {CenterPoint.x - MINOR_AXIS, UpperPoint.y, 0}; }
  engine::Vec3 StraightDownEndPoint() const {
    return {CenterPoint.x - MINOR_AXIS, SecondPoint.y, 0};
  }
  engine::Vec3 DownCircleEndPoint() const { return {CenterPoint.x + MINOR_AXIS, SecondPoint.y, 0}; }
  // Rotations about z in degrees: facing down after the upper semicircle, up after the lower.
  static constexpr float UpperCircleEndRotation() { return 180.f; }
  static constexpr float DownCircleEndRotation() { return 0.f; }

  // A doge's lane and the point where its departure path joins the right straight.
  void SetData(float centerY, float housePosY);
  // An event animal's lane (no departure).
  void SetData(float centerY);
  void SetDeparturePoint(engine::Vec2 point) { departurePoint = point; }
  // Plans the departure path: 50 points of the curve, the last one the starting point.
  std::vector<engine::Vec3> GetPath();

  bool ArrivalStartingPoint(engine::Vec2 pos) const;
  bool ArrivalStraightUpEndPoint(engine::Vec2 pos) const { return pos.y >= UpperPoint.y; }
  bool ArrivalUpperCircleEndPoint(engine::Vec2 pos) const { return pos.y <= UpperPoint.y; }
  bool ArrivalStraightDownEndPoint(engine::Vec2 pos) const { return pos.y <= SecondPoint.y; }
  bool ArrivalDownCircleEndPoint(engine::Vec2 pos) const { return pos.y >= SecondPoint.y; }
  bool ArrivalEndPoint(engine::Vec2 pos) const { return pos.y >= SecondPoint.y + HalfWide; }

 private:
  void LayOut(float rx, float centerY);

  engine::Vec2 departurePoint;
  engine::Vec2 startingPoint;
  float distance = 0;
};

// Rounds to `digits` decimals, halves away from zero.
float RoundAway(float value, int digits);

}  // namespace game
