/*
 * Steps GameSystem through its startup frame by frame and checks what pause, focus and shutdown do
 * to the scheduled notifications. With IsLoading set it waits for the preload flag, initialises in
 * the frame that sees it, and tells its observers one frame later; without IsLoading it gives up.
 * The last test covers how the timed effects combine into one profit multiple.
 */
#include "game/scene/game_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/pre_load_system.h"
#include "game/economy/notification_system.h"
#include "game/events/cool_down_system.h"
#include "game/save/preference_system.h"
#include "tests/support/event_switch.h"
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
  // These flags and the update system are global to the process, so they are reset before each
  // test as well as after it, whatever ran earlier.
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
  // The node is created in the app's scene, so the pointer must not be used after the TestApp is
  // gone.
  GameSystem* Make(TestApp& t) {
    return t.scene().CreateNode("GameSystem")->AddComponent<GameSystem>();
  }
};

}  // namespace

TEST_F(GameSystemTest, WithoutTheLoaderNothingInitialisesAndPauseSavesNothing) {
  TestApp t;
  GameSystem* g = Make(t);
  // The counter is shared by the whole process, so only its change is compared.
  int pushes = NotificationSystem::PushCount();
  t.Frames(5);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::GaveUp);
  EXPECT_FALSE(UpdateSystem::Instance()->IsInitialized());
  // The event waits in the platform's queue until the next frame handles it.
  t.platform().Push({engine::PlatformEvent::Type::Pause});
  t.Frames(1);
  EXPECT_EQ(NotificationSystem::PushCount(), pushes);
}

TEST_F(GameSystemTest, LatePreloadInitialisesOnTheFirstFrameItIsTrue) {
  PreferenceSystem::IsLoading = true;
  TestApp t;
  GameSystem* g = Make(t);
  Observer o;
  g->Register(&o);
  g->Register(&o);
  // The test without the loader has given up after five frames, so still waiting after ten shows
  // that IsLoading keeps startup alive.
  t.Frames(10);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::WaitingForPreload);
  EXPECT_FALSE(UpdateSystem::Instance()->IsInitialized());
  PreLoadSystem::SetPreloaded(true);
  t.Frames(1);
  EXPECT_EQ(g->Startup(), GameSystem::StartupState::Initialised);
  EXPECT_TRUE(UpdateSystem::Instance()->IsInitialized());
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
  // Startup has to get past initialisation first, since a pause before it pushes nothing.
  t.Frames(3);
  int pushes = NotificationSystem::PushCount();
  int cancels = NotificationSystem::CancelCount();
  t.platform().Push({engine::PlatformEvent::Type::Pause});
  // Both events are handled in the same frame: the pause adds one push and the regained focus adds
  // one cancel.
  t.platform().Push({engine::PlatformEvent::Type::FocusGained});
  t.Frames(1);
  EXPECT_EQ(NotificationSystem::PushCount(), pushes + 1);
  EXPECT_EQ(NotificationSystem::CancelCount(), cancels + 1);
  t.app().Shutdown();
  // Shutdown pushes once more without a pause event, which makes two in total.
  EXPECT_EQ(NotificationSystem::PushCount(), pushes + 2);
}

TEST_F(GameSystemTest, NowProfitMultipleAndIsAnythingActive) {
  TestApp t;
  GameSystem* g = Make(t);
  // The active effects add up instead of multiplying: 2x with 10x gives 12 and 2x with 50x gives
  // 52. With none active the multiple is 1, not 0.
  struct Case {
    bool profit2x, t2, t10, t50;
    int want;
  } cases[] = {{false, false, false, false, 1}, {true, false, false, false, 2},
               {false, true, false, false, 2},  {true, true, false, false, 4},
               {true, false, true, false, 12},  {true, false, false, true, 52}};
  using game::PlayerDataSystem;
  using testing_support::SwitchEffect;
  // Each case sets all four effects on or off, so nothing is carried over from the case before.
  for (const auto& c : cases) {
    SwitchEffect(GameSystem::Profit2XSystem(), &PlayerDataSystem::SetProfit2XEffectTime,
                 c.profit2x);
    SwitchEffect(&GameSystem::TurtleSystem()->turtle2X, &PlayerDataSystem::SetTurtle2XEffectTime,
                 c.t2);
    SwitchEffect(&GameSystem::TurtleSystem()->turtle10X, &PlayerDataSystem::SetTurtle10XEffectTime,
                 c.t10);
    SwitchEffect(&GameSystem::TurtleSystem()->turtle50X, &PlayerDataSystem::SetTurtle50XEffectTime,
                 c.t50);
    EXPECT_EQ(g->NowProfitMultiple(), c.want);
    EXPECT_EQ(GameSystem::IsAnythingActive(), c.want != 1);
  }
  // The last case left 2x and 50x running. They are stopped so that only the cat and unicorn
  // effects remain, and IsAnythingActive does not count those.
  SwitchEffect(GameSystem::Profit2XSystem(), &PlayerDataSystem::SetProfit2XEffectTime, false);
  SwitchEffect(&GameSystem::TurtleSystem()->turtle50X, &PlayerDataSystem::SetTurtle50XEffectTime,
               false);
  SwitchEffect(GameSystem::CatSystem(), &PlayerDataSystem::SetSpeedUpEffectTime, true);
  SwitchEffect(GameSystem::UnicornSystem(), &PlayerDataSystem::SetProfit4XEffectTime, true);
  EXPECT_FALSE(GameSystem::IsAnythingActive());
}
