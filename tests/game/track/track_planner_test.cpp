/*
 * Checks the geometry of a doge's lap on bare planner objects, with no scene or app. SetData turns
 * a track height and a house height into a jittered lane, and the departure path leads from the
 * house onto it. The last test sets the lane's points by hand, so the segment ends can be compared
 * exactly.
 */
#include "game/track/track_planner.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "game/base/common.h"

using namespace game;

TEST(TrackPlanner, LanesAreJitteredWithinBounds) {
  // Both planners draw from this one seeded generator, so the run is repeatable while their lanes
  // still differ.
  engine::Random::Seed(7);
  TrackPlanner a, b;
  a.SetData(10, 4);
  b.SetData(10, 4);
  EXPECT_NE(a.CenterPoint.x, b.CenterPoint.x);
  for (const TrackPlanner* p : {&a, &b}) {
    EXPECT_GE(p->CenterPoint.x, -0.6f);
    EXPECT_LE(p->CenterPoint.x, 0.6f);
    // Lateral offsets come in steps of 0.01.
    float hundredths = p->CenterPoint.x * 100;
    EXPECT_NEAR(hundredths, std::round(hundredths), 1e-3);
    EXPECT_NEAR(p->UpperPoint.y - p->SecondPoint.y, 11.f, 1e-4);
    // With the track at height 10 the upper point is nominally 15.5, so what is left is the
    // vertical jitter. The lower point stays exactly 11 below it: both ends shift together.
    float oy = p->UpperPoint.y - 10 - 5.5f;
    EXPECT_LE(std::fabs(oy), 0.5f + 1e-5);
    // The starting point is on the lane's right straight, 1.0 to 2.8 above the house.
    EXPECT_FLOAT_EQ(p->StartingPoint().x, p->CenterPoint.x + 3.25f);
    EXPECT_GE(p->StartingPoint().y, 5.f - 1e-4);
    EXPECT_LE(p->StartingPoint().y, 6.8f + 1e-4);
  }
}

TEST(TrackPlanner, DeparturePathHasFiftyPointsEndingOnTheTrack) {
  engine::Random::Seed(3);
  TrackPlanner p;
  p.SetData(0, -4);
  p.SetDeparturePoint({1.4f, -4});
  auto path = p.GetPath();
  ASSERT_EQ(path.size(), 50u);
  EXPECT_FLOAT_EQ(path.back().x, p.StartingPoint().x);
  EXPECT_FLOAT_EQ(path.back().y, p.StartingPoint().y);
  float sum = 0;
  for (size_t i = 0; i + 1 < path.size(); ++i) sum += Common::Distance(path[i], path[i + 1]);
  EXPECT_FLOAT_EQ(p.Distance(), sum);
  // The first sample is not the departure point, and that first stretch is not counted.
  EXPECT_NE(path.front().x, 1.4f);
}

TEST(TrackPlanner, SegmentEndsAndArrivalTests) {
  TrackPlanner p;
  // The straights lie 3.25 to either side of the centre: 0.2 + 3.25 = 3.45 on the right, 0.2 -
  // 3.25 = -3.05 on the left.
  p.CenterPoint = {0.2f, 0, 0};
  p.UpperPoint = {0.2f, 5.5f, 0};
  p.SecondPoint = {0.2f, -5.5f, 0};
  EXPECT_EQ(p.StraightUpEndPoint(), engine::Vec3(3.45f, 5.5f, 0));
  EXPECT_EQ(p.UpperCircleEndPoint(), engine::Vec3(-3.05f, 5.5f, 0));
  EXPECT_EQ(p.StraightDownEndPoint(), engine::Vec3(-3.05f, -5.5f, 0));
  EXPECT_EQ(p.DownCircleEndPoint(), engine::Vec3(3.45f, -5.5f, 0));
  EXPECT_TRUE(p.ArrivalStraightUpEndPoint({3.45f, 5.6f}));
  EXPECT_FALSE(p.ArrivalStraightUpEndPoint({3.45f, 5.4f}));
  EXPECT_TRUE(p.ArrivalUpperCircleEndPoint({-3, 5.5f}));
  EXPECT_TRUE(p.ArrivalStraightDownEndPoint({-3, -5.6f}));
  EXPECT_TRUE(p.ArrivalDownCircleEndPoint({3, -5.5f}));
  // The lap ends above the lower arc's end at -5.5: a doge at -5.0 is still running, one at -4.9
  // has arrived.
  EXPECT_FALSE(p.ArrivalEndPoint({3, -5.0f}));
  EXPECT_TRUE(p.ArrivalEndPoint({3, -4.9f}));
}
