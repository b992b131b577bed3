/*
 * Drives the debug overlay through a TestApp that is stepped frame by frame: one test reads the
 * frame-rate text and its toggle, the other sends key events with the dev option off and then on.
 * The fixture gives each test an in-memory preference store and new system instances, and puts the
 * global options back afterwards. Both tests create the overlay first and run frames before they
 * look at its effects.
 */
#include "game/dev/debug_mode.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/input/event_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/text.h"
#include "game/base/game_options.h"
#include "game/data/exp_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "tests/support/test_app.h"

using game::DebugMode;
using game::GameOptions;
using testing_support::TestApp;

namespace {

class DebugModeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Copied by value before the edits below, so that TearDown can give later tests the options
    // they started with.
    options_ = GameOptions::Get();
    GameOptions::Get().assetsDir = testing_support::SourceDir() + "/assets";
    GameOptions::Get().dataDir.clear();
    GameOptions::Get().dev = false;
    game::ResourceStation::ClearCaches();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    game::PreferenceSystem::IsDelete = false;
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    // Loading comes last, so it runs on the new instance with the empty memory store already in
    // place.
    game::PlayerDataSystem::Instance()->Load();
  }
  void TearDown() override {
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::PreferenceSystem::IsDelete = false;
    engine::Preferences::Close();
    game::ResourceStation::ClearCaches();
    GameOptions::Get() = options_;
  }
  // Presses and releases a key over two frames.
  static void Press(TestApp& t, int key) {
    t.platform().Push({engine::PlatformEvent::Type::KeyDown, 0, 0, 0, key});
    t.Frames(1);
    t.platform().Push({engine::PlatformEvent::Type::KeyUp, 0, 0, 0, key});
    t.Frames(1);
  }

 private:
  GameOptions options_;
};

TEST_F(DebugModeTest, TheReadoutIsHiddenUntilToggledAndShowsTheTruncatedFrameRate) {
  TestApp t(0.016);
  DebugMode* mode = DebugMode::Create(t.scene());
  t.Frames(3);
  ASSERT_TRUE(mode->TextFPS);
  EXPECT_FALSE(DebugMode::IsFPSShown());
  EXPECT_EQ(mode->avgFrameRate, 62);  // 1 / 0.016 = 62.5
  EXPECT_EQ(mode->TextFPS->text, "FPS: 62");
  DebugMode::ShowFPS();
  EXPECT_TRUE(DebugMode::IsFPSShown());
  EXPECT_TRUE(mode->TextFPS->node()->ActiveInHierarchy());
  DebugMode::ShowFPS();
  EXPECT_FALSE(DebugMode::IsFPSShown());
  // A frame time of zero gives 0 instead of a division by zero; 0.25 s gives 1 / 0.25 = 4.
  EXPECT_EQ(DebugMode::FrameRateOf(0), 0);
  EXPECT_EQ(DebugMode::FrameRateOf(0.25f), 4);
}

TEST_F(DebugModeTest, TheTestKeysActOnlyInADevelopmentRun) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "dev" : "normal");
    // Set before the app and the overlay exist, so the whole pass runs under one value.
    GameOptions::Get().dev = dev;
    game::PreferenceSystem::IsDelete = false;
    game::Singleton<game::ValueSystem>::ResetInstance();
    TestApp t;
    engine::EventSystem events;
    events.Install(t.app());
    DebugMode::Create(t.scene());
    t.Frames(1);
    game::ValueSystem* values = game::ValueSystem::Instance();
    values->Init();
    // Taken after Init and before the first key, so the check below measures only what the key
    // adds.
    const game::BigNumber before = values->Money();

    Press(t, 'm');
    // Level 1's row of the experience table.
    const game::BigNumber levelMoney =
        game::ResourceStation::LoadJson<game::ExpTable>().Exp("1").Floor();
    // With a zero amount the expected money would be the same in both passes, and the dev pass
    // would prove nothing.
    ASSERT_FALSE(levelMoney.IsZero());
    EXPECT_EQ(values->Money(), dev ? before + levelMoney : before);

    Press(t, 'd');
    EXPECT_EQ(game::PreferenceSystem::IsDelete, dev);

    Press(t, engine::Key::Escape);
    EXPECT_EQ(t.app().QuitRequested(), dev);
  }
}

}  // namespace
