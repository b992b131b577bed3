// The machine every event shares: restarts from saved dates, the global cooldown after a
// reward, restarting a rest, and catching up after a pause.
#include "game/events/cool_down_system.h"

#include <gtest/gtest.h>

#include <functional>

#include "game/track/cat_run.h"
#include "tests/game/events/events_fixture.h"

namespace events_test {
namespace {

using S = eCoolDownStateNow;

TEST_F(EventsTest, ARestartWithEffectLeftComesBackActiveWithAboutThatTime) {
  struct Case {
    const char* name;
    std::function<game::CoolDownSystem*()> system;
    std::function<void(const engine::DateTime&)> save;
  } cases[] = {
      {"cat", [] { return Cat(); }, [](auto& t) { Pd()->SetSpeedUpEffectTime(t); }},
      {"unicorn", [] { return Unicorn(); }, [](auto& t) { Pd()->SetProfit4XEffectTime(t); }},
      {"profit2x", [] { return Profit(); }, [](auto& t) { Pd()->SetProfit2XEffectTime(t); }},
      {"turtle2x", [] { return Turtle()->Turtle2XSystem(); },
       [](auto& t) { Pd()->SetTurtle2XEffectTime(t); }},
      {"turtle10x", [] { return Turtle()->Turtle10XSystem(); },
       [](auto& t) { Pd()->SetTurtle10XEffectTime(t); }},
      {"turtle50x", [] { return Turtle()->Turtle50XSystem(); },
       [](auto& t) { Pd()->SetTurtle50XEffectTime(t); }},
  };
  // 60 s: within the longest any of them can be bought for (the cat's 90 s).
  for (const Case& c : cases) c.save(In(60));
  InitAll();
  app->Frames(1);
  for (const Case& c : cases) {
    game::CoolDownSystem* s = c.system();
    EXPECT_EQ(s->StateNow, S::Active) << c.name;
    EXPECT_TRUE(s->IsAct()) << c.name;
    EXPECT_NEAR(s->CDSecond(), 60, 0.2) << c.name;
  }
  // The turtle event itself has no effect and rests.
  EXPECT_EQ(Turtle()->StateNow, S::Unavailable);
  EXPECT_FALSE(Turtle()->IsAct());
  EXPECT_EQ(Multiple(), 2 + 2 + 10 + 50);
}

TEST_F(EventsTest, AnEffectEndedWhileClosedReadsAsNotActive) {
  Pd()->SetSpeedUpEffectTime(In(-5));
  Pd()->SetProfit2XEffectTime(In(-5));
  InitAll();
  EXPECT_EQ(Cat()->StateNow, S::Unavailable);
  EXPECT_FALSE(Cat()->IsAct());
  EXPECT_NE(Profit()->StateNow, S::Active);
  EXPECT_EQ(Multiple(), 1);
}

TEST_F(EventsTest, ARewardSendsEveryOfferToTheGlobalCooldownAndBackThroughARest) {
  Recorder rec;
  InitAll();
  rec.Follow(Cat());
  rec.Follow(Turtle());
  rec.Follow(Profit());
  Cat()->SetState(S::Available);
  Turtle()->SetState(S::Available);
  app->Frames(3);
  ASSERT_EQ(Cat()->StateNow, S::Available);
  ASSERT_EQ(Turtle()->StateNow, S::Available);
  ASSERT_EQ(Profit()->StateNow, S::Available);
  ASSERT_NE(Turtle()->Turtle(), nullptr);

  Unicorn()->AdsActCallBack();  // the unicorn's advert was watched
  EXPECT_EQ(Unicorn()->StateNow, S::Active);
  EXPECT_NEAR(game::CoolDownSystem::EndTime().SecondsSince(Now()), Values().GlobalCDTime, 1e-6);
  app->Frames(1);
  EXPECT_EQ(Cat()->StateNow, S::GCD);
  EXPECT_EQ(Turtle()->StateNow, S::GCD);
  EXPECT_EQ(Profit()->StateNow, S::GCD);
  EXPECT_EQ(Turtle()->Turtle(), nullptr);  // the turtle left the track
  // A held event asks for nothing new while the cooldown runs.
  Cat()->SetState(S::Available);
  EXPECT_EQ(Cat()->StateNow, S::GCD);

  ASSERT_TRUE(RunUntilState(Cat(), S::Unavailable, Values().GlobalCDTime + 1));
  EXPECT_GE(Now(), game::CoolDownSystem::EndTime());
  EXPECT_GE(Cat()->CDSecond(), 30 - 1);
  EXPECT_LE(Cat()->CDSecond(), 60);
  EXPECT_EQ(rec.Of<game::CatSystem>(), (std::vector<S>{S::Available, S::GCD, S::Unavailable}));
  // Profit doubling comes straight back (its rest only waits for the tutorial).
  app->Frames(3);
  EXPECT_EQ(rec.Of<game::TurtleSystem>(), (std::vector<S>{S::Available, S::GCD, S::Unavailable}));
  EXPECT_EQ(rec.Of<game::Profit2XSystem>(),
            (std::vector<S>{S::Available, S::GCD, S::Unavailable, S::Available}));
}

TEST_F(EventsTest, RequestingTheRestAgainRestartsItWithoutTellingTheObservers) {
  Recorder rec;
  Cat()->Init();
  rec.Follow(Cat());
  const game::ICDState* first = Cat()->CDStateContext.CDState.get();
  app->RunSeconds(10);
  const double left = Cat()->CDSecond();
  Cat()->SetState(S::Unavailable);
  EXPECT_NE(Cat()->CDStateContext.CDState.get(), first);
  EXPECT_EQ(Cat()->StateNow, S::Unavailable);
  EXPECT_TRUE(rec.changes.empty());
  // A fresh draw of 30 to 60 s, not what was left of the old one.
  EXPECT_GE(Cat()->CDSecond(), 30);
  EXPECT_LE(Cat()->CDSecond(), 60);
  EXPECT_NE(Cat()->CDSecond(), left);
}

TEST_F(EventsTest, APauseLongerThanTheEffectEndsItOnTheNextFrame) {
  game::PreferenceSystem::IsLoading = true;  // the pause handlers only act after the loader
  Pd()->SetSpeedUpEffectTime(In(80));
  Pd()->SetProfit4XEffectTime(In(80));
  Pd()->SetProfit2XEffectTime(In(80));
  Pd()->SetTurtle10XEffectTime(In(80));
  InitAll();
  app->Frames(2);
  ASSERT_NE(Unicorn()->Runner(), nullptr);
  app->platform().Push({engine::PlatformEvent::Type::Pause});
  app->Frames(1);
  Away(600);
  app->platform().Push({engine::PlatformEvent::Type::Resume});
  app->Frames(1);
  EXPECT_NE(Cat()->StateNow, S::Active);
  EXPECT_NE(Unicorn()->StateNow, S::Active);
  EXPECT_EQ(Unicorn()->Runner(), nullptr);
  EXPECT_NE(Profit()->StateNow, S::Active);
  EXPECT_EQ(Turtle()->Turtle10XSystem()->StateNow, S::Available);
  EXPECT_EQ(Multiple(), 1);
  game::PreferenceSystem::IsLoading = false;
}

TEST_F(EventsTest, ActiveCountsDownAndReportsTheSecondsLeftEveryFrame) {
  Recorder rec;
  Pd()->SetSpeedUpEffectTime(In(2));
  Cat()->Init();
  rec.Follow(Cat());
  app->Frames(10);
  EXPECT_EQ(rec.lastTimeState, S::Active);
  EXPECT_TRUE(rec.lastTimeType == typeid(game::CatSystem));
  EXPECT_NEAR(rec.lastSecond, 2 - 10 * DT, DT + 1e-3);
  ASSERT_TRUE(RunUntilState(Cat(), S::Unavailable, 2.2));
  EXPECT_FALSE(Cat()->IsAct());
}

}  // namespace
}  // namespace events_test
