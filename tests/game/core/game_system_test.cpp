/*
 * Steps a test app frame by frame to check how the game service starts up, what it does on pause,
 * focus and shutdown, and how it combines the profit boosts. Startup depends on two static flags,
 * loading and preloaded, which a test sets before or between frames. Notification counts are
 * running totals, so the tests compare them with a value taken beforehand.
 */
#include "game/core/game_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/core/pre_load_system.h"
#include "game/events/cool_down_system.h"
#include "game/save/preference_system.h"
#include "game/services/notification_system.h"
#include "tests/support/test_app.h"

using namespace game;
using testing_support::TestApp;

namespace {

struct Observer : iInitialObserver {
  int calls = 0;
  void OnInitialEnd() override { ++calls; }
};

class GameSystemTest : public ::testing::Test {
 protected:
  // The flags and the UpdateSystem singleton outlive a single test, so they are reset before and
  // after each one. Otherwise the result would depend on the order of the tests.
  void SetUp() override {
    PreferenceSystem::IsLoading = false;
    PreLoadSystem::SetPreloaded(false);
    Singleton<UpdateSystem>::ResetInstance();
  }
  void TearDown() override {
    PreferenceSystem::IsLoading = false;
    PreLoadSystem::SetPreloaded(false);
    Singleton<UpdateSystem>::ResetInstance();
  }
  GameSystem* Make(TestApp& t) {
    return t.scene().CreateNode("GameSystem")->AddComponent<GameSystem>();
  }
};

}  // namespace

TEST_F(GameSystemTest, WithoutTheLoaderNothingInitialisesAndPauseSavesNothing) {
  TestApp t;
  GameSystem* g = Make(t);
  int pushes = NotificationSystem::PushCount();
  t.Frames(5);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::GaveUp);
  EXPECT_FALSE(UpdateSystem::Instance()->IsInitialized());
  t.platform().Push({engine::PlatformEvent::Type::Pause});
  t.Frames(1);
  EXPECT_EQ(NotificationSystem::PushCount(), pushes);
}

TEST_F(GameSystemTest, LatePreloadInitialisesOnTheFirstFrameItIsTrue) {
  // With loading under way the service waits for the preload; with the flag false, as in the test
  // above, it gives up.
  PreferenceSystem::IsLoading = true;
  TestApp t;
  GameSystem* g = Make(t);
  Observer o;
  g->Register(&o);
  g->Register(&o);
  t.Frames(10);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::WaitingForPreload);
  EXPECT_FALSE(UpdateSystem::Instance()->IsInitialized());
  PreLoadSystem::SetPreloaded(true);
  t.Frames(1);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::Initialised);
  EXPECT_TRUE(UpdateSystem::Instance()->IsInitialized());
  // Initialising and telling the observers take separate frames, so the count is still 0 here and
  // becomes 1 on the next frame.
  EXPECT_EQ(o.calls, 0);
  t.Frames(1);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::Ended);
  EXPECT_EQ(o.calls, 1);  // registered twice, told once
}

TEST_F(GameSystemTest, PauseSavesAndSchedulesQuitToo) {
  PreferenceSystem::IsLoading = true;
  PreLoadSystem::SetPreloaded(true);
  TestApp t;
  Make(t);
  t.Frames(3);
  int pushes = NotificationSystem::PushCount();
  int cancels = NotificationSystem::CancelCount();
  t.platform().Push({engine::PlatformEvent::Type::Pause});
  // Both events arrive in the same frame and both must count: the pause schedules once and the
  // focus cancels once.
  t.platform().Push({engine::PlatformEvent::Type::FocusGained});
  t.Frames(1);
  EXPECT_EQ(NotificationSystem::PushCount(), pushes + 1);
  EXPECT_EQ(NotificationSystem::CancelCount(), cancels + 1);
  t.app().Shutdown();
  EXPECT_EQ(NotificationSystem::PushCount(), pushes + 2);
}

TEST_F(GameSystemTest, NowProfitMultipleAndIsAnythingActive) {
  TestApp t;
  GameSystem* g = Make(t);
  // Active boosts add up and do not multiply: doubling with the 10x turtle gives 2 + 10 = 12, not
  // 20. With none active the multiple is 1.
  struct Case {
    bool profit2x, t2, t10, t50;
    int want;
  } cases[] = {{false, false, false, false, 1}, {true, false, false, false, 2},
               {false, true, false, false, 2},  {true, true, false, false, 4},
               {true, false, true, false, 12},  {true, false, false, true, 52}};
  auto set = [](CoolDownSystem* s, bool on) {
    s->StateNow = on ? eCoolDownStateNow::Active : eCoolDownStateNow::Unavailable;
  };
  for (const auto& c : cases) {
    set(GameSystem::Profit2XSystem(), c.profit2x);
    set(&GameSystem::TurtleSystem()->turtle2X, c.t2);
    set(&GameSystem::TurtleSystem()->turtle10X, c.t10);
    set(&GameSystem::TurtleSystem()->turtle50X, c.t50);
    EXPECT_EQ(g->NowProfitMultiple(), c.want);
    EXPECT_EQ(GameSystem::IsAnythingActive(), c.want != 1);
  }
  set(GameSystem::Profit2XSystem(), false);
  set(&GameSystem::TurtleSystem()->turtle50X, false);
  set(GameSystem::CatSystem(), true);
  set(GameSystem::UnicornSystem(), true);
  // The cat and the unicorn do not change the profit, so they do not count as active here.
  EXPECT_FALSE(GameSystem::IsAnythingActive());
}
