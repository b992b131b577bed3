#include "game/city/cloner.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/pointer_listener.h"
#include "game/tutorial/tutorial_system.h"
#include "tests/game/track/track_fixture.h"
#include "tests/support/event_switch.h"

using game::Cloner;
using game::DogeRun;
using game::eDogeRunState;

namespace track_test {
namespace {

// Every departure of one house: when, which doge, and how long its departure path takes.
struct Departures {
  std::vector<double> times;
  std::vector<std::string> doges;
  std::vector<float> pathSeconds;
};

class ClonerTest : public TrackTest {
 protected:
  // Records each departure of `c` (its Check runs right after it releases a doge).
  void Record(Cloner* c, Departures& d) {
    auto previous = c->Check;
    engine::Scene* scene = &app->scene();
    c->Check = [c, &d, previous, scene] {
      d.times.push_back(engine::Time::TimeSinceStart());
      d.doges.push_back(c->dogeID);
      for (DogeRun* r : scene->FindAll<DogeRun>())
        if (r->LapState() == eDogeRunState::ReadyState) d.pathSeconds.push_back(r->GetTweenTime());
      if (previous) previous();
    };
  }
  static void Tap(Cloner* c) {
    engine::PointerEventData e;
    c->node()->GetComponent<engine::PointerListener>()->OnPointerDown(e);
  }
};

TEST_F(ClonerTest, DogesLeaveEveryCountdownOrAsSoonAsThePreviousOneReachesTheTrack) {
  struct Case {
    const char* what;
    int countdownLevel;  // 1: 5 s; 30: 1.52 s
    engine::Vec2 house;  // far left: a departure path longer than 1.52 s
    bool cat;
    bool byPath;  // expected spacing: the previous doge's path, else the countdown
  };
  for (Case c :
       {Case{"countdown", 1, {1.4f, -4}, false, false},
        Case{"long path", 30, {-3.4f, -4}, false, true}, Case{"cat", 1, {1.4f, -4}, true, true}}) {
    MakeApp(1.0 / 60.0);
    SkipTutorial();
    Pd()->SetCountLevel(1, c.countdownLevel);
    if (c.cat)
      testing_support::SwitchEffect(Cat(), &game::PlayerDataSystem::SetSpeedUpEffectTime, true);
    Cloner* cloner = AddHouse("1_1", c.house);
    Departures d;
    Record(cloner, d);
    ASSERT_TRUE(RunUntil([&] { return d.times.size() >= 6; }, 40)) << c.what;
    ASSERT_EQ(d.pathSeconds.size(), d.times.size()) << c.what;
    const float countdown = Vs()->GetCountDown(1);
    for (size_t i = 1; i < d.times.size(); ++i) {
      const double gap = d.times[i] - d.times[i - 1];
      const double expect = c.byPath ? d.pathSeconds[i - 1] : countdown;
      EXPECT_NEAR(gap, expect, 2.0 / 60) << c.what << " departure " << i;
      if (c.byPath && !c.cat) {
        EXPECT_GT(d.pathSeconds[i - 1], countdown) << c.what;
      }
    }
  }
}

TEST_F(ClonerTest, ATapReleasesAReadyDogeOnTheNextFrameAndDoesNothingBefore) {
  SkipTutorial();
  Cloner* cloner = AddHouse("1_1", {1.4f, -4});
  Departures d;
  Record(cloner, d);
  ASSERT_TRUE(RunUntil([&] { return d.times.size() == 1; }, 6));
  // The doge just released is still on its path: the next one is not ready.
  EXPECT_FALSE(cloner->departure);
  Tap(cloner);
  app->Frames(3);
  EXPECT_EQ(d.times.size(), 1u);
  EXPECT_GT(cloner->cd_time, 4.f);
  EXPECT_EQ(Barks(), 0);
  ASSERT_TRUE(RunUntil([&] { return cloner->departure; }, 4));
  Tap(cloner);
  EXPECT_EQ(cloner->cd_time, 0.f);
  app->Frames(1);
  EXPECT_EQ(d.times.size(), 2u);
  EXPECT_FALSE(cloner->departure);
}

TEST_F(ClonerTest, DogesTakeTurnsInTableOrder) {
  struct Case {
    std::vector<std::string> owned;  // besides Doge1_1_1
    std::vector<std::string> order;
  };
  const std::string a = "Doge1_1_1", b = "Doge1_1_2", c = "Doge1_1_3";
  for (const Case& k : {Case{{b, c}, {a, b, c, a, b, c, a}}, Case{{}, {a, a, a}}}) {
    MakeApp(1.0 / 60.0);
    SkipTutorial();
    for (const std::string& id : k.owned) Pd()->AddDogeLevel(id);
    // Released as soon as each reaches the track.
    testing_support::SwitchEffect(Cat(), &game::PlayerDataSystem::SetSpeedUpEffectTime, true);
    Cloner* cloner = AddHouse("1_1", {1.4f, -4});
    Departures d;
    Record(cloner, d);
    ASSERT_TRUE(RunUntil([&] { return d.doges.size() >= k.order.size(); }, 30));
    d.doges.resize(k.order.size());
    EXPECT_EQ(d.doges, k.order);
  }
}

TEST_F(ClonerTest, TheTenTrailColoursAreAllUsedBeforeAnyRepeats) {
  SkipTutorial();
  Cloner* cloner = AddHouse("1_1", {1.4f, -4});
  for (int round = 0; round < 2; ++round) {
    std::set<std::string> seen;
    for (int i = 0; i < 10; ++i) seen.insert(cloner->GetRandomColor());
    EXPECT_EQ(seen,
              std::set<std::string>(cloner->ListTrailColor.begin(), cloner->ListTrailColor.end()));
  }
}

TEST_F(ClonerTest, InTheFirstTutorialTheFirstDogeWaitsEightSecondsUnlessTapped) {
  Cloner* cloner = AddHouse("1_1", {1.4f, -4});
  Departures d;
  app->Frames(1);
  Record(cloner, d);
  ASSERT_TRUE(RunUntil([&] { return !d.times.empty(); }, 10));
  EXPECT_NEAR(d.times[0], 8.0, 2.0 / 60);
  EXPECT_FALSE(game::TutorialSystem::Instance()->HadTip(game::eFeatureTip::Click));
}

TEST_F(ClonerTest, FiveTapAndDeparturePairsFinishTheTutorialStep) {
  // A new player's tutorial, on its first step.
  game::TutorialSystem::Instance()->Initialize(game::eFeatureTip::None);
  game::TutorialSystem::Instance()->ActiveTipTask();
  Cloner* cloner = AddHouse("1_1", {1.4f, -4});
  auto* listener = [&] {
    app->Frames(1);
    return cloner->node()->GetComponent<engine::PointerListener>();
  }();
  EXPECT_EQ(listener->onDown.ListenerCount(), 2u);
  Departures d;
  Record(cloner, d);
  app->RunSeconds(1);
  auto pair = [&] {
    const size_t before = d.times.size();
    // The very first doge is held for the tap; later ones are ready once the last one is out.
    if (before > 0) {
      ASSERT_TRUE(RunUntil([&] { return cloner->departure; }, 10));
    }
    Tap(cloner);
    app->Frames(1);
    EXPECT_EQ(d.times.size(), before + 1);
  };
  // The first tap releases the first doge at once, long before its 8 seconds.
  pair();
  EXPECT_LT(d.times[0], 1.1);
  pair();
  EXPECT_EQ(cloner->clickCount, 4);
  // A departure the countdown brought does not count.
  const size_t before = d.times.size();
  ASSERT_TRUE(RunUntil([&] { return d.times.size() > before; }, 10));
  EXPECT_EQ(cloner->clickCount, 4);
  pair();
  pair();
  EXPECT_FALSE(game::TutorialSystem::Instance()->HadTip(game::eFeatureTip::Click));
  pair();
  EXPECT_EQ(cloner->clickCount, 10);
  EXPECT_TRUE(game::TutorialSystem::Instance()->HadTip(game::eFeatureTip::Click));
  EXPECT_EQ(listener->onDown.ListenerCount(), 1u);
}

TEST_F(ClonerTest, ANewGameSendsItsFirstDogeRoundAndEarnsExactlyTheLapsPay) {
  struct Counter : game::IMoneyObserver {
    game::BigNumber last;
    std::vector<game::BigNumber> gains;
    void OnMoneyChange(const game::BigNumber& money) override {
      gains.push_back(money - last);
      last = money;
    }
  } counter;
  counter.last = Vs()->Money();
  Vs()->RegisterMoney(&counter);
  ASSERT_EQ(Pd()->GetAllowedRunDoges("1_1"), std::vector<std::string>{"Doge1_1_1"});
  Cloner* cloner = AddHouse("1_1", {1.4f, -4});
  Departures d;
  app->Frames(1);
  Record(cloner, d);
  app->RunSeconds(120);
  // Each lap: doge price x level x house multiple x the city's price x the profit multiple.
  const game::BigNumber lap = (Vs()->GetDogePriceBase("Doge1_1_1") * Vs()->GetPrice(1) *
                               game::BigNumber(gameSystem->NowProfitMultiple()))
                                  .Floor();
  EXPECT_EQ(lap, game::BigNumber(10));
  // Departures at 8 s and every 5 s after; a lap takes about 14 s.
  ASSERT_GE(counter.gains.size(), 18u);
  EXPECT_GE(d.times.size(), counter.gains.size());
  for (const game::BigNumber& g : counter.gains) EXPECT_EQ(g, lap);
  EXPECT_EQ(Vs()->Money(), lap * game::BigNumber(static_cast<long>(counter.gains.size())));
  Vs()->UnRegisterMoney(&counter);
  // Every doge that finished went back to the pool.
  size_t running = 0;
  for (DogeRun* r : app->scene().FindAll<DogeRun>())
    running += r->LapState() != eDogeRunState::None;
  EXPECT_EQ(Pool()->WaitingCount("DogeRun") + running, app->scene().FindAll<DogeRun>(true).size());
}

TEST_F(ClonerTest, AHouseWithoutDogesWaitsAndSendsItsFirstDogeOnceItHasOne) {
  SkipTutorial();
  engine::LogCapture log;
  Cloner* cloner = AddHouse("1_2", {-1.4f, -4});
  Departures d;
  Record(cloner, d);
  app->RunSeconds(8);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "house 1_2 has no doge to run"));
  EXPECT_TRUE(d.times.empty());
  Pd()->UnlockHouse("1_2");
  cloner->RefreshHouse("1_2");
  EXPECT_EQ(cloner->dogeID, "Doge1_2_1");
  ASSERT_TRUE(RunUntil([&] { return !d.times.empty(); }, 1));
  EXPECT_EQ(d.doges.front(), "Doge1_2_1");
}

}  // namespace
}  // namespace track_test
