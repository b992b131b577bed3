/*
 * Drives a doge frame by frame through its lap, from the departure path over the four track
 * segments to the pay point, and checks position, speed, trail, taps and pay on the way. The
 * fixture's Run starts a doge and RunUntil steps the app until a condition holds or time runs out.
 * Doges are pooled and the cat, unicorn and profit effects are switched in shared game state, so
 * cases that share a test send their doge away and let earlier boosts end before the next one
 * starts.
 */
#include "game/track/doge_run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/render/world_text.h"
#include "game/track/get_profit.h"
#include "tests/game/track/track_fixture.h"
#include "tests/support/event_switch.h"

using game::DogeRun;
using game::eDogeRunState;

namespace track_test {
namespace {

using DogeRunTest = TrackTest;

engine::Vec3 Pos(DogeRun* r) { return r->Root()->Position(); }

// Angles in [0, 360).
float Norm(float deg) {
  // fmod keeps the sign, so -90 becomes 270 and 540 becomes 180. A heading a hair below 0 comes
  // out near 360 and fails against an expected 0, so the snap has to be exact.
  float d = std::fmod(deg, 360.f);
  return d < 0 ? d + 360.f : d;
}

// Calls the handler directly without a hit test, so these tests cover only how the doge answers a
// tap, not whether it can be hit.
void Tap(DogeRun* r) {
  engine::PointerEventData e;
  r->OnPointerDown(e);
}

// ---- snapping: every segment starts exactly where the last one ended -----------------------

class SnapTest : public TrackTest, public ::testing::WithParamInterface<double> {};

TEST_P(SnapTest, EachSegmentBeginsOnThePreviousEndFacingTheRightWay) {
  MakeApp(GetParam());
  DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
  ASSERT_NE(r, nullptr);
  const game::TrackPlanner& p = r->trackPlanner;
  struct Expect {
    engine::Vec3 pos;
    float rot;
  };
  // What the doge stands on right after leaving each state.
  auto expected = [&](eDogeRunState left) -> Expect {
    // Keyed by the state just left, since the doge then stands on that segment's end, which is
    // also the start of the next one.
    switch (left) {
      case eDogeRunState::ReadyState:
        return {{p.StartingPoint().x, p.StartingPoint().y, 0}, 0};
      case eDogeRunState::StraightUp:
        return {p.StraightUpEndPoint(), 0};
      case eDogeRunState::UpperCircle:
        return {p.UpperCircleEndPoint(), 180};
      case eDogeRunState::StraightDown:
        return {p.StraightDownEndPoint(), 180};
      case eDogeRunState::DownCircle:
        return {p.DownCircleEndPoint(), 0};
      default:
        return {};
    }
  };
  std::vector<eDogeRunState> seen{r->LapState()};
  while (r->LapState() != eDogeRunState::ToTheEnd && engine::Time::TimeSinceStart() < 60) {
    eDogeRunState before = r->LapState();
    app->Frames(1);
    // Only frames on which the state changes are compared. The doge must then stand exactly on the
    // end point, so any overshoot is dropped: at 3 units a second, a frame of 0.25 seconds covers
    // 0.75 units.
    if (r->LapState() == before) continue;
    seen.push_back(r->LapState());
    Expect e = expected(before);
    EXPECT_FLOAT_EQ(Pos(r).x, e.pos.x) << static_cast<int>(before);
    EXPECT_FLOAT_EQ(Pos(r).y, e.pos.y) << static_cast<int>(before);
    EXPECT_NEAR(Norm(r->Root()->Rotation()), e.rot, 1e-4) << static_cast<int>(before);
  }
  EXPECT_EQ(seen,
            (std::vector<eDogeRunState>{eDogeRunState::ReadyState, eDogeRunState::StraightUp,
                                        eDogeRunState::UpperCircle, eDogeRunState::StraightDown,
                                        eDogeRunState::DownCircle, eDogeRunState::ToTheEnd}));
  // Then it pays 0.6 above the lower centre and leaves.
  ASSERT_TRUE(RunUntil([&] { return r->LapState() == eDogeRunState::None; }, 10));
  // Only a lower bound, because with long frames the doge may pass the mark by a good part of a
  // unit before it pays.
  EXPECT_GE(Pos(r).y, p.SecondPoint.y + 0.6f);
  EXPECT_FALSE(r->node()->ActiveSelf());
  EXPECT_EQ(r->runTrans, nullptr);
}

// 60 frames a second, and frames so long that every segment is overshot by far.
INSTANTIATE_TEST_SUITE_P(FrameTimes, SnapTest, ::testing::Values(1.0 / 60.0, 0.25));

TEST_F(DogeRunTest, AHighHouseSkipsTheRightStraight) {
  struct Case {
    float houseY;
    eDogeRunState after;
  };
  // Starting point 1.0 to 2.8 above the house; the upper centre is at 5.5 +- 0.5.
  for (Case c : {Case{6.f, eDogeRunState::UpperCircle}, Case{-4.f, eDogeRunState::StraightUp}}) {
    // The margins make the random parts irrelevant. A house at 6 starts the doge at 7.0 or more,
    // above the highest centre of 6.0; one at -4 starts it at -1.2 or less, below the lowest of
    // 5.0.
    DogeRun* r = Run("Doge1_1_1", 0, {1.4f, c.houseY});
    ASSERT_TRUE(RunUntil([&] { return r->LapState() != eDogeRunState::ReadyState; }, 10));
    EXPECT_EQ(r->LapState(), c.after) << c.houseY;
    r->MoveOut();
  }
}

TEST_F(DogeRunTest, TheTrailKeepsItsPointsWhenAlreadyOnAndClearsOnAChange) {
  DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
  ASSERT_TRUE(RunUntil([&] { return r->LapState() == eDogeRunState::StraightUp; }, 10));
  engine::TrailRenderer* trail = r->TrailRendererSpeedUpTaril;
  EXPECT_FALSE(trail->Enabled());
  r->CheckSpeedUp(true);
  app->Frames(10);
  const int points = trail->PositionCount();
  // Some points must exist first, or a kept trail could not be told from a cleared one.
  EXPECT_GT(points, 2);
  r->CheckSpeedUp(true);
  EXPECT_EQ(trail->PositionCount(), points);
  r->CheckSpeedUp(false);
  // Off and on again without a frame in between: the count of 0 shows that the change itself
  // clears the old points.
  r->CheckSpeedUp(true);
  EXPECT_EQ(trail->PositionCount(), 0);
}

// ---- taps -----------------------------------------------------------------------------------

TEST_F(DogeRunTest, TapsOnTheDeparturePathAreIgnored) {
  DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
  app->Frames(2);
  for (int i = 0; i < 20; ++i) Tap(r);
  app->Frames(2);
  EXPECT_EQ(r->LapState(), eDogeRunState::ReadyState);
  EXPECT_FALSE(r->IsClickDogSpeedUp());
  EXPECT_EQ(r->speedUpSeconds, 0.f);
  EXPECT_EQ(Barks(), 0);
  ASSERT_TRUE(RunUntil([&] { return r->LapState() == eDogeRunState::StraightUp; }, 10));
  // Twenty taps make a silent run very unlikely: at three barks in ten taps, 0.7 to the power of
  // 20 is below one in a thousand.
  for (int i = 0; i < 20; ++i) Tap(r);
  EXPECT_TRUE(r->IsClickDogSpeedUp());
  EXPECT_GT(Barks(), 0);  // about three taps in ten bark
}

// A second tap restarts the second and does not add to it: taps at 0 and 0.5 close the window at
// 1.5, not at 2.0.
TEST_F(DogeRunTest, ATapWindowLastsOneSecondFromTheLastTap) {
  struct Case {
    double secondTapAt;  // < 0: no second tap
    double closesAt;
  };
  for (Case c : {Case{-1, 1.0}, Case{0.5, 1.5}}) {
    DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
    ASSERT_TRUE(RunUntil([&] { return r->LapState() == eDogeRunState::StraightUp; }, 10));
    const double t0 = engine::Time::TimeSinceStart();
    Tap(r);
    if (c.secondTapAt > 0) {
      app->RunSeconds(c.secondTapAt);
      Tap(r);
    }
    ASSERT_TRUE(RunUntil([&] { return !r->IsClickDogSpeedUp(); }, 3));
    // The window can only be seen to close at the end of a frame, hence a tolerance of two and a
    // half frames, about 0.04 seconds.
    EXPECT_NEAR(engine::Time::TimeSinceStart() - t0, c.closesAt, 2.5 / 60) << c.secondTapAt;
    r->MoveOut();
  }
}

// The boosts add up instead of multiplying: 1 + 1 + 1 = 3 with both, not 2 x 2 = 4.
TEST_F(DogeRunTest, TapsAndTheCatDoubleTheSpeedAndTogetherTripleIt) {
  struct Case {
    bool tap, cat;
    float factor;
  };
  for (Case c :
       {Case{false, false, 1}, Case{true, false, 2}, Case{false, true, 2}, Case{true, true, 3}}) {
    // The cat may still be on from the case before, so it is switched off before the doge starts.
    testing_support::SwitchEffect(Cat(), &game::PlayerDataSystem::SetSpeedUpEffectTime, false);
    app->RunSeconds(1.1);  // a tap window of the last case (same pooled doge) runs out
    // From a house at -8 the right straight begins at -5.2 or lower and ends at 5.0 or higher.
    // Even at triple speed, about 0.15 units a frame, the measured frames stay on it.
    DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -8});
    ASSERT_TRUE(RunUntil([&] { return r->LapState() == eDogeRunState::StraightUp; }, 10));
    if (c.cat)
      testing_support::SwitchEffect(Cat(), &game::PlayerDataSystem::SetSpeedUpEffectTime, true);
    if (c.tap) Tap(r);
    app->Frames(3);  // the motion boost follows the tap window a frame later
    const float y = Pos(r).y;
    app->Frames(1);
    ASSERT_EQ(r->LapState(), eDogeRunState::StraightUp);
    EXPECT_NEAR(Pos(r).y - y, 3.f * r->speedMultiple * c.factor / 60.f, 1e-4) << c.tap << c.cat;
    EXPECT_EQ(r->TrailRendererSpeedUpTaril->Enabled(), c.tap || c.cat) << c.tap << c.cat;
    r->MoveOut();
  }
}

TEST_F(DogeRunTest, TheDeparturePathNeverShowsTheTrailEvenDuringTheCat) {
  app->Frames(1);
  testing_support::SwitchEffect(Cat(), &game::PlayerDataSystem::SetSpeedUpEffectTime, true);
  DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
  // The doge knows about the cat from the start, but the trail has to wait until it reaches the
  // track.
  EXPECT_TRUE(r->IsCatActive);
  app->Frames(5);
  EXPECT_EQ(r->LapState(), eDogeRunState::ReadyState);
  EXPECT_FALSE(r->TrailRendererSpeedUpTaril->Enabled());
  ASSERT_TRUE(RunUntil([&] { return r->LapState() == eDogeRunState::StraightUp; }, 10));
  EXPECT_TRUE(r->TrailRendererSpeedUpTaril->Enabled());
  // No frame runs before the checks below, so the doge must react to the switch itself and not on
  // its next update.
  testing_support::SwitchEffect(Cat(), &game::PlayerDataSystem::SetSpeedUpEffectTime, false);
  EXPECT_FALSE(r->IsCatActive);
  EXPECT_FALSE(r->TrailRendererSpeedUpTaril->Enabled());
}

// ---- pay ------------------------------------------------------------------------------------

struct PayCase {
  bool unicorn, profit2x;
  long pay;  // floor(15 x 1.1 x m x u): one reset makes the house multiple 1.5, price level 2
  const char* effect;
};

class PayTest : public TrackTest, public ::testing::WithParamInterface<PayCase> {};

// Rounding down comes last: 15 x 1.1 = 16.5 pays 16, but doubled it pays 33, where rounding first
// would give 32. The unicorn's factor of 4 gives 66, and both together give 132.
TEST_P(PayTest, TheLapPaysAWholeNumberShownThreeUnitsAboveTheDogeForThreeQuarters) {
  const PayCase& c = GetParam();
  Pd()->NowSceneData().HouseStates["1_1"].ResetTimes = 1;
  Pd()->SetPriceLevel(1, 2);
  if (c.unicorn)
    testing_support::SwitchEffect(Unicorn(), &game::PlayerDataSystem::SetProfit4XEffectTime, true);
  if (c.profit2x)
    testing_support::SwitchEffect(game::GameSystem::Profit2XSystem(),
                                  &game::PlayerDataSystem::SetProfit2XEffectTime, true);
  const game::BigNumber money0 = Vs()->Money(), exp0 = Vs()->Exp();
  DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
  ASSERT_EQ(r->priceBase, game::BigNumber(15));
  engine::Vec3 last;
  // The condition also records the position on every frame before the doge is done, so `last` ends
  // up as the spot just before the paying step.
  ASSERT_TRUE(RunUntil(
      [&] {
        if (r->LapState() != eDogeRunState::None) last = Pos(r);
        return r->LapState() == eDogeRunState::None;
      },
      30));
  EXPECT_EQ(Vs()->Money() - money0, game::BigNumber(c.pay));
  EXPECT_EQ(Vs()->Exp() - exp0, game::BigNumber(c.pay));
  // The doge paid where it stood after its last step.
  engine::Vec3 paidAt = Pos(r);
  EXPECT_GE(paidAt.y, last.y);
  engine::Node* label = app->scene().FindNode("GetProfit");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(label->Position().x, paidAt.x);
  EXPECT_FLOAT_EQ(label->Position().y, paidAt.y + 3);
  auto* text = label->GetComponent<game::GetProfit>()->TextProfit;
  EXPECT_EQ(text->text, game::Common::BigNumberString(game::BigNumber(c.pay)));
  EXPECT_EQ(text->font, "Fonts & Materials/Baloo-Money");
  // The effect depends on the unicorn alone; doubled profit keeps the ordinary one.
  engine::Node* fx = app->scene().FindNode(c.effect);
  ASSERT_NE(fx, nullptr) << c.effect;
  EXPECT_TRUE(fx->ActiveInHierarchy());
  // Back to the pool 0.75 s later.
  app->RunSeconds(0.7);
  EXPECT_EQ(Pool()->WaitingCount("GetProfit"), 0u);
  // The two waits add up to 0.77 seconds, so the return at 0.75 falls between the two pool counts.
  app->RunSeconds(0.07);
  EXPECT_EQ(Pool()->WaitingCount("GetProfit"), 1u);
  EXPECT_FALSE(label->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Multipliers, PayTest,
                         ::testing::Values(PayCase{false, false, 16, "ParticleEarn"},
                                           PayCase{true, false, 66, "ParticleUnicornEnd"},
                                           PayCase{false, true, 33, "ParticleEarn"},
                                           PayCase{true, true, 132, "ParticleUnicornEnd"}));

TEST_F(DogeRunTest, ASpeedUpgradeReachesTheRunningDogesOfItsCityOnly) {
  DogeRun* one = Run("Doge1_1_2", 0, {1.4f, -4});
  // A doge of the second city, placed like the first one but 26 units higher.
  DogeRun* two = Run("Doge2_1_1", 26, {1.4f, 22});
  app->Frames(2);
  EXPECT_FLOAT_EQ(one->speedMultiple, 1.05f);
  EXPECT_FLOAT_EQ(two->speedMultiple, 1.0f);
  Vs()->SpeedLevelUp(1);
  // The upgrade multiplies the doge's own 1.05 and reaches it in mid-run without a frame passing,
  // while the other city's doge keeps 1.0.
  EXPECT_FLOAT_EQ(one->speedMultiple, 1.05f * 1.1f);
  EXPECT_FLOAT_EQ(two->speedMultiple, 1.0f);
  Vs()->SpeedLevelUp(2);
  EXPECT_FLOAT_EQ(two->speedMultiple, 1.1f);
}

}  // namespace
}  // namespace track_test
