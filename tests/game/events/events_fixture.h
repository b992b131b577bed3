// Shared set-up of the event tests: the shipped tables and art, a fresh in-memory preference
// store and saved game (a new game), new economy, player data, tutorial, ads and update
// services, a scripted advert network and analytics sink, the popup canvas with its UI station,
// the track and popup templates, and a scene with a GameSystem (whose start-up gives up: the
// tests start the events themselves) on a headless App with 0.05 s frames.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/device/analytics_sink.h"
#include "engine/device/device.h"
#include "engine/device/scripted_ad_provider.h"
#include "game/audio/music_system.h"
#include "game/base/singleton.h"
#include "game/base/update_system.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/economy/value_system.h"
#include "game/events/cool_down_system.h"
#include "game/popups/popup_ads_reward.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_system.h"
#include "game/services/ads_system.h"
#include "game/track/track_templates.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"
#include "tests/support/test_state.h"

namespace events_test {

using game::eCoolDownStateNow;

// Records every state change and the last reported countdown of the systems it follows.
struct Recorder : game::ICoolDownObserver, game::IActiveTimeObserver {
  void OnCD(eCoolDownStateNow state, std::type_index type) override {
    changes.emplace_back(state, type);
  }
  void OnActTime(eCoolDownStateNow state, double second, std::type_index type) override {
    lastTimeState = state;
    lastSecond = second;
    lastTimeType = type;
    ++timeReports;
  }
  void Follow(game::CoolDownSystem* s) {
    s->RegisterCD(this);
    s->RegisterActTime(this);
  }
  // The states `type` went through, in order.
  template <class T>
  std::vector<eCoolDownStateNow> Of() const {
    std::vector<eCoolDownStateNow> out;
    for (const auto& [state, type] : changes)
      if (type == std::type_index(typeid(T))) out.push_back(state);
    return out;
  }
  std::vector<std::pair<eCoolDownStateNow, std::type_index>> changes;
  eCoolDownStateNow lastTimeState = eCoolDownStateNow::Unavailable;
  double lastSecond = 0;
  std::type_index lastTimeType = typeid(void);
  int timeReports = 0;
};

class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.Begin();
    game::PreferenceSystem::IsDelete = false;
    game::PreferenceSystem::IsLoading = false;
    game::RegisterTrackTemplates();
    game::PopupAdsReward::RegisterTemplate();
    ResetServices();
    engine::Device::Reset();
    network = std::make_shared<engine::ScriptedAdProvider>();
    analytics = std::make_shared<engine::ScriptedAnalyticsSink>();
    engine::Device::SetAds(network);
    engine::Device::SetAnalytics(analytics);

    app = std::make_unique<testing_support::TestApp>(DT);
    station = testing_support::AddPopupCanvas(app->scene());
    game::UpdateSystem::Instance()->Initialize();
    gameSystem = app->scene().CreateNode("GameSystem")->AddComponent<game::GameSystem>();
    Pd()->Load();
    game::ValueSystem::Instance()->Init();
    game::AdsSystem::Instance()->Initialize();
    // Past the tutorial and without adverts (rewards are granted at once) unless a test says so.
    Tips(game::eFeatureTip::Click | game::eFeatureTip::UnlockDoge);
    game::PreferenceSystem::SetIsRemoveAds(true);
  }

  void TearDown() override {
    app.reset();
    ResetServices();
    state_.End();
  }

  static void ResetServices() {
    game::Singleton<game::AdsSystem>::ResetInstance();
    game::Singleton<game::UpdateSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::TutorialSystem>::ResetInstance();
  }

  static constexpr double DT = 0.05;

  static game::PlayerDataSystem* Pd() { return game::PlayerDataSystem::Instance(); }
  static const game::sValueData& Values() {
    return game::ResourceStation::LoadJson<game::ValueTable>().Common();
  }
  static void Tips(game::eFeatureTip tips) { game::TutorialSystem::Instance()->Initialize(tips); }
  static engine::DateTime Now() { return engine::Clock::Now(); }
  static engine::DateTime In(double seconds) { return Now().AddSeconds(seconds); }
  // The game clock jumps ahead without frames (time spent in the background).
  static void Away(double seconds) { engine::Clock::SetStart(In(seconds)); }

  static game::CatSystem* Cat() { return game::GameSystem::CatSystem(); }
  static game::UnicornSystem* Unicorn() { return game::GameSystem::UnicornSystem(); }
  static game::TurtleSystem* Turtle() { return game::GameSystem::TurtleSystem(); }
  static game::Profit2XSystem* Profit() { return game::GameSystem::Profit2XSystem(); }
  int Multiple() const { return gameSystem->NowProfitMultiple(); }

  // Every event started as at start-up.
  void InitAll() {
    Cat()->Init();
    Unicorn()->Init();
    Turtle()->Init();
    Profit()->Init();
  }
  // Frames until `done` holds (at most `seconds` of game time); true when it held.
  template <class Pred>
  bool RunUntil(Pred done, double seconds) {
    const double end = engine::Time::TimeSinceStart() + seconds;
    while (!done()) {
      if (engine::Time::TimeSinceStart() >= end) return false;
      app->Frames(1);
    }
    return true;
  }
  bool RunUntilState(game::CoolDownSystem* s, eCoolDownStateNow state, double seconds) {
    return RunUntil([&] { return s->StateNow == state; }, seconds);
  }
  // The ad-reward popup once the queue has shown it, or null.
  game::PopupAdsReward* ShownPopup() {
    app->Frames(2);
    if (station->LineUp().Showing() != game::eUI::AdsReward) return nullptr;
    return static_cast<game::PopupAdsReward*>(game::UIStation::Get(game::eUI::AdsReward));
  }
  // Offers `event` and takes the offer: the ad-reward popup it asks through (nullptr if none).
  game::PopupAdsReward* OfferAndAsk(game::CoolDownSystem* event) {
    event->SetState(eCoolDownStateNow::Available);
    event->DoAsk();
    return ShownPopup();
  }
  int Events(const std::string& name) const {
    int n = 0;
    for (const auto& e : analytics->events) n += e == name;
    return n;
  }

  std::unique_ptr<testing_support::TestApp> app;
  game::UIStation* station = nullptr;
  game::GameSystem* gameSystem = nullptr;
  std::shared_ptr<engine::ScriptedAdProvider> network;
  std::shared_ptr<engine::ScriptedAnalyticsSink> analytics;

 private:
  testing_support::TestState state_;
};

}  // namespace events_test
