// Shared set-up of the track tests: the shipped tables and art, a fresh in-memory preference
// store and saved game (a new game: house 1_1 with Doge1_1_1 at level 1), new economy, player
// data, tutorial and update services, the track's templates, and a scene with a GameSystem (for
// the events and the profit multiple) on a headless App.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/trail_renderer.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/base/update_system.h"
#include "game/city/cloner.h"
#include "game/city/house.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/events/cool_down_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_system.h"
#include "game/track/doge_run.h"
#include "game/track/track_templates.h"
#include "game/tutorial/tutorial_system.h"
#include "tests/support/test_app.h"
#include "tests/support/test_state.h"

namespace track_test {

class TrackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.Begin();
    game::PreferenceSystem::IsDelete = false;
    game::PreferenceSystem::IsLoading = false;
    game::RegisterTrackTemplates();
    MakeApp(1.0 / 60.0);
  }
  void TearDown() override {
    app.reset();
    ResetServices();
    state_.End();
  }
  // A new headless App with frames of `dt` seconds, a fresh scene and services, and a new game.
  void MakeApp(double dt) {
    app.reset();
    ResetServices();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Clock::SetStart(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0, 0, 480));
    app = std::make_unique<testing_support::TestApp>(dt);
    game::UpdateSystem::Instance()->Initialize();
    gameSystem = app->scene().CreateNode("GameSystem")->AddComponent<game::GameSystem>();
    Pd()->Load();
    Vs()->Init();
  }
  static void ResetServices() {
    game::Singleton<game::UpdateSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::TutorialSystem>::ResetInstance();
  }

  static game::ValueSystem* Vs() { return game::ValueSystem::Instance(); }
  static game::PlayerDataSystem* Pd() { return game::PlayerDataSystem::Instance(); }
  static game::PoolSystem* Pool() { return game::PoolSystem::Instance(); }
  // The tap tip done: no tutorial hooks on the houses.
  static void SkipTutorial() {
    game::TutorialSystem::Instance()->Initialize(game::eFeatureTip::Click);
  }

  game::CoolDownSystem* Cat() { return game::GameSystem::CatSystem(); }
  game::CoolDownSystem* Unicorn() { return game::GameSystem::UnicornSystem(); }

  // A doge runner from the pool with its lap prepared and its departure started.
  game::DogeRun* Run(const std::string& dogeID, float centerY, engine::Vec2 house,
                     const std::string& color = "FF3232") {
    auto* run = Pool()->Get<game::DogeRun>(game::eBundle::game, "DogeRun", nullptr);
    EXPECT_NE(run, nullptr);
    if (!run) return nullptr;
    const int city = dogeID[4] - '0';
    auto bundle = *game::BundleFromName("dogerun1_" + std::to_string(city));
    run->SetData(bundle, dogeID, centerY, house.y, color);
    run->Departure(house);
    return run;
  }

  // Frames until `done` holds (at most `seconds` of game time); true when it held.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    double end = engine::Time::TimeSinceStart() + seconds;
    while (!done()) {
      if (engine::Time::TimeSinceStart() >= end) return false;
      app->Frames(1);
    }
    return true;
  }

  // A house of a city at world `pos`, with its spawner. The city node stands at `cityY`.
  game::Cloner* AddHouse(const std::string& houseID, engine::Vec2 pos, float cityY = 0) {
    engine::Scene& s = app->scene();
    engine::Node* city = s.FindNode("City" + houseID.substr(0, 1));
    if (!city) {
      city = s.CreateNode("City" + houseID.substr(0, 1));
      city->SetPosition({0, cityY, 0});
    }
    engine::Node* slot = city->CreateChild("Slot" + houseID);
    slot->SetPosition({pos.x, pos.y, 0});
    auto house = std::make_unique<engine::Node>("House" + houseID);
    house->CreateChild("WaitPoint");
    auto* h = house->AddComponent<game::House>();
    h->houseID = houseID;
    auto* cloner = house->AddComponent<game::Cloner>();
    cloner->city = city;
    slot->AddChild(std::move(house));
    return cloner;
  }

  std::unique_ptr<testing_support::TestApp> app;
  game::GameSystem* gameSystem = nullptr;
  // Barks the music system was asked for since the app was made.
  int Barks() const { return game::MusicSystem::Instance()->BarksPlayed(); }

 private:
  testing_support::TestState state_;
};

}  // namespace track_test
