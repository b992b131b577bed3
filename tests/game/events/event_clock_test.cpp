// The clock moved while the game was closed: set back an hour or a year, forward a day or ten
// years, or run to the last representable date. Start-up then pays no offline time it cannot
// vouch for, runs no effect that was not bought, and keeps every timer within its bounds.
#include "game/events/event_clock.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/economy/offline_system.h"
#include "tests/game/events/events_fixture.h"

namespace events_test {
namespace {

using S = eCoolDownStateNow;

class EventClockTest : public EventsTest {
 protected:
  void SetUp() override {
    EventsTest::SetUp();
    game::OfflineSystem::QueueOfflinePopup = [this](const game::BigNumber& p) {
      offered.push_back(p);
    };
  }
  void TearDown() override {
    game::OfflineSystem::QueueOfflinePopup = {};
    EventsTest::TearDown();
  }
  // What GameSystem does at start-up, with the clock at `now`.
  void StartAt(const engine::DateTime& now) {
    engine::Clock::SetStart(now);
    game::EventClock::CutTimesPastBounds(Pd()->NowSceneData(), Now());
    game::OfflineSystem offline;
    offline.Init();
    InitAll();
    app->Frames(1);
  }
  std::vector<game::CoolDownSystem*> Effects() {
    return {Cat(),
            Unicorn(),
            Profit(),
            Turtle()->Turtle2XSystem(),
            Turtle()->Turtle10XSystem(),
            Turtle()->Turtle50XSystem()};
  }
  std::vector<game::BigNumber> offered;
};

TEST_F(EventClockTest, AMovedClockPaysNoUnvouchedTimeAndRunsNoUnboughtEffect) {
  const engine::DateTime saved = Now();
  const double hour = 3600, day = 86400, year = 365 * day;
  struct Case {
    const char* name;
    engine::DateTime now;
    bool paid;  // offline earnings offered (capped at the limit)
  } cases[] = {
      {"back 1 hour", saved.AddSeconds(-hour), false},
      {"back 1 year", saved.AddSeconds(-year), false},
      {"forward 1 day", saved.AddSeconds(day), true},
      {"forward 10 years", saved.AddSeconds(10 * year), true},
      {"year 9999", engine::DateTime::FromParts(9999, 12, 31, 23, 59, 0, 0, 480), true},
  };
  game::ValueSystem::Instance()->Init();
  const game::BigNumber perMinute = game::ValueSystem::Instance()->TotalRewardBase();
  ASSERT_GT(perMinute, game::BigNumber(0));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A save whose end times hold its creation time, with the cat bought 60 s before closing.
    engine::Clock::SetStart(saved);
    game::SceneData& scene = Pd()->NowSceneData();
    scene.GlobalCDEndTime = scene.SpeedUpEffectTime = scene.Profit2XEffectTime =
        scene.Profit4XEffectTime = scene.Turtle2XEffectTime = scene.Turtle10XEffectTime =
            scene.Turtle50XEffectTime = saved;
    scene.SpeedUpEffectTime = saved.AddSeconds(30);
    scene.GlobalCDEndTime = saved.AddSeconds(60);
    Pd()->SetCloseTime(saved);
    offered.clear();

    StartAt(c.now);
    for (game::CoolDownSystem* s : Effects()) {
      EXPECT_FALSE(s->IsAct()) << typeid(*s).name();
      EXPECT_NE(s->StateNow, S::Active) << typeid(*s).name();
      EXPECT_LE(s->CDSecond(), 9999) << typeid(*s).name();
    }
    EXPECT_FALSE(Cat()->IsCD());
    EXPECT_EQ(Multiple(), 1);
    for (const engine::DateTime* end :
         {&scene.GlobalCDEndTime, &scene.SpeedUpEffectTime, &scene.Profit2XEffectTime,
          &scene.Profit4XEffectTime, &scene.Turtle2XEffectTime, &scene.Turtle10XEffectTime,
          &scene.Turtle50XEffectTime})
      EXPECT_LE(end->SecondsSince(Now()), game::EventClock::LongestProfit2X());
    if (c.paid) {
      ASSERT_EQ(offered.size(), 1u);
      EXPECT_EQ(offered[0], perMinute * game::BigNumber(120));
    } else {
      EXPECT_TRUE(offered.empty());
    }
    for (const auto& p : offered) EXPECT_GE(p, game::BigNumber(0));
    // The next save stamps the close time with the clock as it is now, and writes only dates
    // that read back.
    Pd()->SetCloseTime(Now());
    const std::string text = game::PlayerDataText::Write(Pd()->PlayerData);
    EXPECT_EQ(game::PlayerDataText::ReadComplete(text).CloseTime, Pd()->GetCloseTime());
  }
}

TEST_F(EventClockTest, EndsWithinTheirBoundsStayAndTheBoundsMatchTheRewards) {
  // Bought just before closing: each end at its longest.
  Pd()->SetSpeedUpEffectTime(In(Values().CatActTime));
  Pd()->SetProfit2XEffectTime(In(Values().Profit2XActTime1 + Values().Profit2XActTime2));
  Pd()->SetTurtle2XEffectTime(In(game::EventClock::LongestTurtle(2)));
  Pd()->SetGlobalCDEndTime(In(Values().GlobalCDTime));
  EXPECT_EQ(game::EventClock::CutTimesPastBounds(Pd()->NowSceneData(), Now()), 0);
  InitAll();
  EXPECT_TRUE(Cat()->IsAct());
  EXPECT_TRUE(Profit()->IsAct());
  EXPECT_TRUE(Turtle()->Turtle2XSystem()->IsAct());
  EXPECT_TRUE(Cat()->IsCD());

  // One second past a bound is not active even before the cut, and the cut says so.
  Pd()->SetSpeedUpEffectTime(In(Values().CatActTime + 1));
  EXPECT_FALSE(Cat()->IsAct());
  engine::LogCapture log;
  EXPECT_EQ(game::EventClock::CutTimesPastBounds(Pd()->NowSceneData(), Now()), 1);
  EXPECT_TRUE(log.Contains("SpeedUpEffectTime"));
  EXPECT_EQ(Pd()->GetSpeedUpEffectTime(), Now());

  // Stacked turtle gifts stop at the bound.
  game::TurtleSystem* t = Turtle();
  for (int i = 0; i < 5; ++i) {
    t->TurtleGiftNow = game::eRewardStyle::Turtle2X_3;
    t->AdsActCallBack();
  }
  EXPECT_NEAR(t->Turtle2XSystem()->EffectTime().SecondsSince(Now()),
              game::EventClock::LongestTurtle(2), 1e-6);
  EXPECT_TRUE(t->Turtle2XSystem()->IsAct());
}

}  // namespace
}  // namespace events_test
