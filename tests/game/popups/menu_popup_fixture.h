// Shared set-up of the album, share, rate and options tests: a scene with the popup canvas and
// its UI station on the game's own assets, an in-memory preference store and saved game, and
// recording device services (share sheet, store page, vibration).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/device/device.h"
#include "engine/device/url_opener.h"
#include "engine/device/vibrator.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/economy/value_system.h"
#include "game/popups/popup_option.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"
#include "tests/support/test_state.h"

namespace menu_test {

class MenuPopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.Begin();
    game::GameOptions::Get().assetsDir = testing_support::SourceDir() + "/assets";
    dataDir = testing_support::TempDir("menu_popups");
    game::GameOptions::Get().dataDir = dataDir;
    game::PreferenceSystem::SetNowLanguage(game::eLanguage::EN);
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    engine::Device::Reset();
    urls = std::make_shared<engine::ScriptedUrlOpener>();
    vibrator = std::make_shared<engine::ScriptedVibrator>();
    engine::Device::SetUrlOpener(urls);
    engine::Device::SetVibrator(vibrator);

    station = testing_support::AddPopupCanvas(t.scene(), /*stretchedHolder=*/true);
    canvas = station->node();
    game::PlayerDataSystem::Instance()->Load();
    game::RegisterMenuPopupTemplates();
  }

  void TearDown() override {
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    state_.End();
  }

  // Queues a popup and runs the physics step after which the queue starts it.
  void Queue(game::eUI ui, game::UiLineUp::Action action) {
    station->AddToLine(ui, {std::move(action), {}});
    t.Frames(2);
  }
  // Lets a popup's scale-in end.
  void Settle() { t.RunSeconds(0.6); }

  static game::PlayerDataSystem* Pd() { return game::PlayerDataSystem::Instance(); }

  testing_support::TestApp t{1.0 / 20};
  std::string dataDir;
  engine::Node* canvas = nullptr;
  game::UIStation* station = nullptr;
  std::shared_ptr<engine::ScriptedUrlOpener> urls;
  std::shared_ptr<engine::ScriptedVibrator> vibrator;

 private:
  testing_support::TestState state_;
};

}  // namespace menu_test
