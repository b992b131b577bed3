// The event animals on the track: the cat's lap pay, the rabbit's hide-and-run cycle and its tap
// pay, random starting segments and the running speeds.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/collider2d.h"
#include "engine/input/physics2d.h"
#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/render/world_text.h"
#include "game/camera/scroll_camera.h"
#include "game/track/cat_run.h"
#include "game/track/get_profit.h"
#include "game/track/rabbit_run.h"
#include "game/track/turtle_run.h"
#include "tests/game/track/track_fixture.h"

using game::CatRun;
using game::eAnimalRunState;
using game::eRabbitState;
using game::RabbitRun;
using game::TurtleRun;

namespace track_test {
namespace {

// Common ground for the animal tests: it takes animals from the pool, taps world points through a
// camera and fixes the profit multiple, so that expected pay can be computed exactly.
class AnimalRunTest : public TrackTest {
 protected:
  // A missing animal is reported but null is still returned, since EXPECT does not stop the test.
  // Callers that can go on without a crash assert on the result themselves.
  template <class T>
  T* Take(const char* name) {
    T* run = Pool()->Get<T>(game::eBundle::game, name, nullptr);
    EXPECT_NE(run, nullptr) << name;
    return run;
  }
  // The rabbit from the pool after its first frame (hidden).
  RabbitRun* Rabbit() {
    RabbitRun* r = Take<RabbitRun>("RabbitRun");
    app->Frames(1);
    return r;
  }
  // Taps the world point through the camera's pointer forwarding, as a finger would.
  void TapAt(engine::Vec3 world) {
    // Built on the first tap and reused by later taps in the same test. GoogleTest makes a new
    // fixture object for each test, so both pointers start out null again.
    if (!camera) {
      engine::Node* n = app->scene().CreateNode("Camera");
      n->SetTag("MainCamera");
      n->SetPosition({0, 0, -10});
      camera = n->AddComponent<engine::Camera>();
      camera->orthographicSize = 10;
      scroll = app->scene().CreateNode("ScrollCamera")->AddComponent<game::ScrollCamera>();
    }
    engine::PointerEventData e;
    // Pointer events carry screen positions, so the world point is projected first and the scroll
    // camera has to find the target from the screen position.
    engine::Vec3 s = camera->WorldToScreenPoint(world);
    e.position = {s.x, s.y};
    scroll->OnPointerDown(e);
  }
  // The profit multiple from the saved boost end times: 2 with the profit doubling running,
  // else 1 (no turtle boost running).
  void SetProfitMultiple(int m) {
    const engine::DateTime now = engine::Clock::Now();
    // The end time lies 1000 seconds ahead, far beyond the 40 seconds at which the longest test
    // using it gives up, so the doubling cannot run out midway.
    const engine::DateTime past = now.AddSeconds(-1), future = now.AddSeconds(1000);
    Pd()->SetProfit2XEffectTime(m == 2 ? future : past);
    Pd()->SetTurtle2XEffectTime(past);
    Pd()->SetTurtle10XEffectTime(past);
    Pd()->SetTurtle50XEffectTime(past);
    // Guards the setup: only 1 and 2 can be reached here. Asking for 3 would leave every boost in
    // the past, give a multiple of 1 and fail.
    ASSERT_EQ(gameSystem->NowProfitMultiple(), m);
  }
  // Asks the physics world what lies under the rabbit's root and matches by tag, so another
  // collider at the same point does not count as the rabbit.
  static bool Tappable(RabbitRun* r) {
    for (const auto& h : engine::Physics2D::OverlapPointAll(r->Root()->Position().xy()))
      if (h.tag == "RabbitRun") return true;
    return false;
  }

  // Plain pointers to components created in the app's scene; null until the first TapAt.
  engine::Camera* camera = nullptr;
  game::ScrollCamera* scroll = nullptr;
};

// ---- the cat's lap pay ------------------------------------------------------------------------

class CatPayTest : public AnimalRunTest, public ::testing::WithParamInterface<int> {};

// Watches the money frame by frame over three laps. Nothing else is set up to earn here, so every
// change is taken as one lap's pay and checked on the frame it appears.
TEST_P(CatPayTest, PaysOncePerLapOnTheRightStraightFiveRewardBasesTimesTheMultiple) {
  const int multiple = GetParam();
  SetProfitMultiple(multiple);
  CatRun* cat = Take<CatRun>("CatRun");
  cat->SetData();
  EXPECT_EQ(cat->LapState(), eAnimalRunState::UpperCircle);
  EXPECT_EQ(cat->runTrans->Name(), "CatRun1_1");
  EXPECT_TRUE(cat->TrailRendererSpeedUpTaril->Enabled());
  EXPECT_EQ(cat->TrailRendererSpeedUpTaril->startColor, game::Common::HexToColor("FF5AA0"));
  const game::TrackPlanner& p = cat->trackPlanner;
  const game::BigNumber each = Vs()->GetRewardBase(1) * game::BigNumber(5 * multiple);
  // A pay of zero would leave the money unchanged and the loop below would never notice it. With a
  // multiple of 2 each pay is ten reward bases.
  ASSERT_GT(each, game::BigNumber(0));
  // The distance covered in one frame, 4.5 / 60 = 0.075 units, which is the furthest the cat can
  // be past the pay mark on the frame it crosses it.
  const float step = 4.5f / 60.f;

  int laps = 0, pays = 0;
  game::BigNumber money = Vs()->Money();
  // The time limit ends the loop if the cat stops completing laps; the lap count below then fails.
  while (laps < 3 && engine::Time::TimeSinceStart() < 40) {
    const eAnimalRunState before = cat->LapState();
    app->Frames(1);
    // A lap is counted on coming back into the upper semicircle. The cat starts in that state, so
    // the start itself is not counted, and each counted lap has passed the right straight once.
    if (before != eAnimalRunState::UpperCircle && cat->LapState() == eAnimalRunState::UpperCircle)
      ++laps;
    if (Vs()->Money() == money) continue;
    ++pays;
    EXPECT_EQ(Vs()->Money() - money, each);
    money = Vs()->Money();
    // On the right straight, on the frame it crossed the mark 0.6 above the lower centre.
    const engine::Vec3 at = cat->Root()->Position();
    EXPECT_EQ(cat->LapState(), eAnimalRunState::StraightUp);
    EXPECT_NEAR(at.x, p.CenterPoint.x + 3.25f, 1e-4);
    EXPECT_GE(at.y, p.SecondPoint.y + 0.6f);
    EXPECT_LT(at.y, p.SecondPoint.y + 0.6f + step + 1e-4f);
    engine::Node* label = app->scene().FindNode("GetProfit");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->Position().y, at.y + 3);
    EXPECT_EQ(label->GetComponent<game::GetProfit>()->TextProfit->text,
              game::Common::BigNumberString(each));
  }
  EXPECT_EQ(laps, 3);
  EXPECT_EQ(pays, 3);
  cat->MoveOut();
  EXPECT_FALSE(cat->node()->ActiveSelf());
  // The pool counts what the cat gives back under CatRun1_1, the name its runTrans had at the
  // start, and not under the CatRun used to take it.
  EXPECT_EQ(Pool()->WaitingCount("CatRun1_1"), 1u);
}

INSTANTIATE_TEST_SUITE_P(ProfitMultiple, CatPayTest, ::testing::Values(1, 2));

// ---- the rabbit -------------------------------------------------------------------------------

TEST_F(AnimalRunTest, TheRabbitWaitsForTheTapTipThenRunsTenToFourteenAndHidesThirtyToFiftyNine) {
  // Frames of 0.05 seconds keep the long waits cheap to simulate. The 4000 frames without the tip
  // are 200 seconds, more than three times the longest hiding time of 59.
  MakeApp(0.05);
  engine::Random::Seed(11);
  RabbitRun* r = Rabbit();
  // Idle is the state in which the rabbit is out on the track, despite its name; Hide is the other
  // one.
  auto shown = [&] { return r->RabbitStateNow() == eRabbitState::Idle; };
  // Without the tip it never shows up, however long the game runs.
  for (int i = 0; i < 200 * 20; ++i) {
    app->Frames(1);
    ASSERT_FALSE(shown());
    ASSERT_FALSE(r->node()->ActiveSelf());
    ASSERT_FALSE(r->boxCollider->Enabled());
  }
  SkipTutorial();
  // The first hiding time is measured from the tip and not from the rabbit's creation, because the
  // wait before the tip does not count towards it.
  const double tipAt = engine::Time::TimeSinceStart();
  std::vector<double> hidden, running;
  double since = tipAt;
  bool was = false;
  // Six full cycles take at most 6 x (59 + 14) = 438 seconds, so 600 is enough unless the cycle
  // stalls.
  while (running.size() < 6 && engine::Time::TimeSinceStart() < tipAt + 600) {
    app->Frames(1);
    const bool now = shown();
    // Shown: on the map, in the update loop and tappable; hidden: none of these.
    ASSERT_EQ(r->node()->ActiveSelf(), now);
    ASSERT_EQ(r->boxCollider->Enabled(), now);
    ASSERT_EQ(r->runTrans != nullptr, now);
    if (now == was) continue;
    // On a change, the time since the previous change belongs to the state just left. Appearing at
    // 40 and vanishing at 52 files 12 under running.
    const double t = engine::Time::TimeSinceStart();
    (was ? running : hidden).push_back(t - since);
    since = t;
    was = now;
  }
  ASSERT_EQ(running.size(), 6u);
  // Whole seconds, give or take the frames a routine takes to see a change.
  const double slack = 3 * 0.05 + 1e-6;
  // With the slack of 0.15 seconds, 29.85 to 59.15 passes. The list cannot be empty, since each of
  // the six runs was preceded by a wait.
  for (double s : hidden) {
    EXPECT_GE(s, 30 - slack) << s;
    EXPECT_LE(s, 59 + slack) << s;
  }
  for (double s : running) {
    EXPECT_GE(s, 10 - slack) << s;
    EXPECT_LE(s, 14 + slack) << s;
  }
}

class RabbitTapTest : public AnimalRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(RabbitTapTest, ATapPaysThreeRewardBasesLabelsOneRightThreeUpAndHidesIt) {
  const int multiple = GetParam();
  SetProfitMultiple(multiple);
  SkipTutorial();
  RabbitRun* r = Rabbit();
  // Hidden it cannot be tapped: nothing to hit, and a stray call pays nothing.
  EXPECT_FALSE(Tappable(r));
  const game::BigNumber money0 = Vs()->Money();
  engine::PointerEventData e;
  r->OnPointerDown(e);
  EXPECT_EQ(Vs()->Money(), money0);

  // Brings the rabbit out directly instead of waiting through a hiding time.
  r->SetRabbitState(eRabbitState::Idle);
  // Twenty frames move it away from its starting point but are far shorter than the shortest run
  // of ten seconds, so it is still out when tapped.
  app->Frames(20);
  ASSERT_EQ(r->RabbitStateNow(), eRabbitState::Idle);
  EXPECT_TRUE(Tappable(r));
  // Kept before the tap, because the label is checked against this spot and the second tap goes to
  // it again.
  const engine::Vec3 at = r->Root()->Position();
  TapAt(at);
  // With a multiple of 2 the rabbit pays six reward bases, where the cat would pay ten.
  const game::BigNumber pay = Vs()->GetRewardBase(1) * game::BigNumber(3 * multiple);
  EXPECT_EQ(Vs()->Money() - money0, pay);
  engine::Node* label = app->scene().FindNode("GetProfit");
  ASSERT_NE(label, nullptr);
  EXPECT_FLOAT_EQ(label->Position().x, at.x + 1);
  EXPECT_FLOAT_EQ(label->Position().y, at.y + 3);
  EXPECT_EQ(label->GetComponent<game::GetProfit>()->TextProfit->text,
            game::Common::BigNumberString(pay));
  // Hidden at once, and the same spot tapped again finds nothing.
  EXPECT_EQ(r->RabbitStateNow(), eRabbitState::Hide);
  EXPECT_FALSE(r->node()->ActiveSelf());
  EXPECT_FALSE(r->boxCollider->Enabled());
  TapAt(at);
  EXPECT_EQ(Vs()->Money() - money0, pay);
}

INSTANTIATE_TEST_SUITE_P(ProfitMultiple, RabbitTapTest, ::testing::Values(1, 2));

// ---- starting segments ------------------------------------------------------------------------

// Puts the turtle or the rabbit on the track the way the game does; `off` takes it off again.
struct Animal {
  const char* name;
  // For the turtle this takes one from the pool each time; for the rabbit it switches the same
  // object back to Idle. Either way a new starting segment is drawn.
  std::function<game::AnimalRun*()> on;
  std::function<void(game::AnimalRun*)> off;
  // Casts to the concrete type to reach LapState, so it may only be given what the same entry's
  // `on` returned.
  std::function<eAnimalRunState(game::AnimalRun*)> lap;
};

TEST_F(AnimalRunTest, TurtleAndRabbitStartOnAnySegmentFacingTheWayItRuns) {
  engine::Random::Seed(5);
  RabbitRun* rabbit = Rabbit();
  const std::vector<Animal> animals = {
      {"TurtleRun",
       [this]() -> game::AnimalRun* {
         auto* t = Take<TurtleRun>("TurtleRun");
         t->SetData();
         return t;
       },
       [](game::AnimalRun* a) { a->MoveOut(); },
       [](game::AnimalRun* a) { return static_cast<TurtleRun*>(a)->LapState(); }},
      {"RabbitRun",
       [rabbit]() -> game::AnimalRun* {
         rabbit->SetRabbitState(eRabbitState::Idle);
         return rabbit;
       },
       [rabbit](game::AnimalRun*) { rabbit->SetRabbitState(eRabbitState::Hide); },
       [](game::AnimalRun* a) { return static_cast<RabbitRun*>(a)->LapState(); }}};
  for (const Animal& animal : animals) {
    std::set<eAnimalRunState> seen;
    // Stops as soon as all four segments have come up. If one is still missing after 40 starts,
    // the size check after the loop fails.
    for (int i = 0; i < 40 && seen.size() < 4; ++i) {
      game::AnimalRun* a = animal.on();
      ASSERT_NE(a, nullptr);
      const eAnimalRunState k = animal.lap(a);
      seen.insert(k);
      const game::TrackPlanner& p = a->trackPlanner;
      struct Start {
        engine::Vec3 pos;
        float rot;
        float dy;  // the way it goes on the first step
      };
      Start want{};
      // A segment starts where the one before it on the lap ends, so each case names the previous
      // segment's end point. Rotation 0 goes with heading up and 180 with heading down.
      switch (k) {
        case eAnimalRunState::StraightUp:
          want = {p.DownCircleEndPoint(), 0, +1};
          break;
        case eAnimalRunState::UpperCircle:
          want = {p.StraightUpEndPoint(), 0, +1};
          break;
        case eAnimalRunState::StraightDown:
          want = {p.UpperCircleEndPoint(), 180, -1};
          break;
        case eAnimalRunState::DownCircle:
          want = {p.StraightDownEndPoint(), 180, -1};
          break;
        default:
          FAIL() << animal.name << " started on no segment";
      }
      const engine::Vec3 at = a->Root()->Position();
      EXPECT_FLOAT_EQ(at.x, want.pos.x) << animal.name << static_cast<int>(k);
      EXPECT_FLOAT_EQ(at.y, want.pos.y) << animal.name << static_cast<int>(k);
      EXPECT_FLOAT_EQ(a->Root()->Rotation(), want.rot) << animal.name << static_cast<int>(k);
      ASSERT_NE(a->runTrans, nullptr);
      app->Frames(1);
      // The product is positive only if the step went the expected way: a turtle on the left
      // straight moves -0.05, and -0.05 x -1 = 0.05.
      EXPECT_GT((a->Root()->Position().y - at.y) * want.dy, 0) << animal.name;
      // Must leave the track before the next round, which puts the animal on again.
      animal.off(a);
    }
    EXPECT_EQ(seen.size(), 4u) << animal.name;
  }
}

// ---- speeds -----------------------------------------------------------------------------------

struct SpeedCase {
  const char* name;
  float unitsPerSecond, degreesPerSecond;
};

class AnimalSpeedTest : public AnimalRunTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(AnimalSpeedTest, RunsAndTurnsAtItsSpeed) {
  const SpeedCase& c = GetParam();
  // The animal is put on the track first and moved to a known segment afterwards. Entering the
  // track chooses a segment of its own, which would overwrite a state and position set earlier.
  game::AnimalLapRun* a = nullptr;
  if (std::string(c.name) == "RabbitRun") {
    RabbitRun* r = Rabbit();
    r->SetRabbitState(eRabbitState::Idle);  // the rabbit puts itself on the track
    a = r;
  } else {
    a = Take<game::AnimalLapRun>(c.name);
    ASSERT_NE(a, nullptr);
    a->SetData();
  }
  ASSERT_NE(a, nullptr);
  const game::TrackPlanner& p = a->trackPlanner;
  // Up the right straight.
  a->SetState(eAnimalRunState::StraightUp);
  a->Root()->SetPosition(p.DownCircleEndPoint());
  a->Root()->SetRotation(0);
  app->Frames(1);
  // One frame is a sixtieth of a second: 4.5 / 60 = 0.075 units for most of the animals and 3 / 60
  // = 0.05 for the turtle.
  EXPECT_NEAR(a->Root()->Position().y - p.DownCircleEndPoint().y, c.unitsPerSecond / 60, 1e-4);
  // Round the upper semicircle.
  a->SetState(eAnimalRunState::UpperCircle);
  a->Root()->SetPosition(p.StraightUpEndPoint());
  a->Root()->SetRotation(0);
  app->Frames(1);
  // On the semicircles speed is an angle: 90 / 60 = 1.5 degrees a frame, or 1 degree for the
  // turtle.
  EXPECT_NEAR(a->Root()->Rotation(), c.degreesPerSecond / 60, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Animals, AnimalSpeedTest,
                         ::testing::Values(SpeedCase{"CatRun", 4.5f, 90},
                                           SpeedCase{"UnicornRun", 4.5f, 90},
                                           SpeedCase{"RabbitRun", 4.5f, 90},
                                           SpeedCase{"TurtleRun", 3, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the turtle -------------------------------------------------------------------------------

TEST_F(AnimalRunTest, ATappedTurtleAsksForItsBoostAndLeavesAndRunsDrawnOverTheDoges) {
  TurtleRun* t = Take<TurtleRun>("TurtleRun");
  t->SetData();
  // A doge that joins the track later is still drawn under the turtle.
  game::DogeRun* doge = Run("Doge1_1_1", 0, {1.4f, -4});
  // Sibling indices can only be compared under a common parent, so this is settled before the
  // drawing order is checked.
  ASSERT_EQ(doge->node()->Parent(), t->node()->Parent());
  app->Frames(2);
  EXPECT_GT(t->node()->SiblingIndex(), doge->node()->SiblingIndex());
  TapAt(t->Root()->Position());
  EXPECT_FALSE(t->node()->ActiveSelf());
  EXPECT_EQ(Pool()->WaitingCount("TurtleRun"), 1u);
  // The tap alone gets the turtle system as far as Asking, while the turtle itself is already back
  // in the pool.
  EXPECT_EQ(game::GameSystem::TurtleSystem()->StateNow, game::eCoolDownStateNow::Asking);
}

}  // namespace
}  // namespace track_test
