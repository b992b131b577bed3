// Shared set-up of the popup tests: a scene with the popup canvas and its UI station, small
// tables of our own (texts and boost durations), an in-memory preference store and saved game,
// a scripted advert network and analytics sink, and a fresh ads service.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/device/device.h"
#include "engine/device/scripted_ad_provider.h"
#include "game/audio/music_system.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/services/ads_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"
#include "tests/support/test_state.h"

namespace popup_test {

// Replaces a file that is already there. The temporary stream closes at the end of the statement,
// so the text is on disk when the function returns.
inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream(path) << text;
}

// The assets folder of the popup tests, written once per test program.
inline const std::string& TestAssets() {
  // The lambda runs at the first call only; later calls return the same path. The files are shared
  // by all tests of the program, so a test that changed one would affect those after it.
  static const std::string dir = [] {
    std::string root = testing_support::TempAssets(
        "popup_assets", {"table", "ui", "element", "animationcurve", "particle", "icon"});
    // Builds one JSON member with the same text in all four languages, so the expected strings
    // hold whichever is set. Nothing is escaped: key and text must not contain quotes or
    // backslashes.
    auto row = [](const char* key, const char* en) {
      return std::string("\"") + key + "\":{\"EN\":\"" + en + "\",\"ZH_TW\":\"" + en +
             "\",\"ZH_CH\":\"" + en + "\",\"JP\":\"" + en + "\"}";
    };
    std::string texts =
        "{" + row("SuperCat_Title", "Super Cat") + "," + row("SuperCat_Content", "Twice as fast") +
        "," + row("Unicorn_Title", "Unicorn") + "," + row("Unicorn_Content", "Four times the pay") +
        "," + row("GiftReward_Title", "A gift!") + "," +
        row("GiftReward_Content", "Boost for {0} min") + "," +
        row("GiftReward_Content_Sec", "Boost for {0} s") + "," +
        row("Offline_Title", "Welcome back") + "," + row("Offline_Get", "Collect") + "," +
        row("Offline_Double", "x2") + "}";
    WriteFile(root + "/table/LocalizationTable.json", texts);
    // The boost times are in seconds and sit around the steps of the gift text: 45 is under a
    // minute, 60 is exactly one, and 599 is one second short of ten. Changing them changes the
    // texts that the advert reward test expects.
    WriteFile(root + "/table/ValueTable.json", R"({"Common":{
      "OfflineMin_Minute":3,"OfflineMax_Minute":120,
      "Turtle2XActTime1":150,"Turtle2XActTime2":300,"Turtle2XActTime3":599,
      "Turtle10XActTime1":60,"Turtle10XActTime2":600,"Turtle10XActTime3":900,
      "Turtle50XActTime1":45,"Turtle50XActTime2":120,"Turtle50XActTime3":1800}})");
    WriteFile(root + "/table/ExpTable.json", R"({"1":{"Exp":"100000000000"}})");
    return root;
  }();
  return dir;
}

class PopupTest : public ::testing::Test {
 protected:
  // The order matters: the singletons are dropped before the device services are replaced, and the
  // scripted network is in place before the ads service is initialized, so that it starts on that
  // network.
  void SetUp() override {
    state_.Begin();
    game::GameOptions::Get().assetsDir = TestAssets();
    game::GameOptions::Get().dataDir.clear();
    game::Singleton<game::AdsSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    engine::Device::Reset();
    network = std::make_shared<engine::ScriptedAdProvider>();
    analytics = std::make_shared<engine::ScriptedAnalyticsSink>();
    engine::Device::SetAds(network);
    engine::Device::SetAnalytics(analytics);

    station = testing_support::AddPopupCanvas(t.scene());
    canvas = station->node();
    game::PlayerDataSystem::Instance()->Load();
    game::AdsSystem::Instance()->Initialize();
  }

  // The singletons outlive the fixture object, so they are dropped here, before the test state
  // ends, and the next test starts with new ones.
  void TearDown() override {
    game::Singleton<game::AdsSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    state_.End();
  }

  static game::SoundName LastSound() { return game::MusicSystem::Instance()->LastSound(); }
  // A reference into the current ValueSystem: copy the value to compare it with a later one, and
  // do not keep the reference across ResetInstance.
  static const game::BigNumber& Money() { return game::ValueSystem::Instance()->Money(); }
  static const game::BigNumber& Exp() { return game::ValueSystem::Instance()->Exp(); }

  // Queues a popup and runs the physics step after which the queue starts it.
  void Queue(game::eUI ui, game::UiLineUp::Entry entry) {
    station->AddToLine(ui, std::move(entry));
    // Lining up alone does not show the popup; a test that calls AddToLine itself has to run these
    // frames too.
    t.Frames(2);
  }

  testing_support::TestApp t{0.05};
  // Neither pointer owns anything: both point into the scene of t, and canvas is the node that
  // carries station.
  engine::Node* canvas = nullptr;
  game::UIStation* station = nullptr;
  // Shared with engine::Device, so what a test sets on these objects is what the game code meets.
  std::shared_ptr<engine::ScriptedAdProvider> network;
  std::shared_ptr<engine::ScriptedAnalyticsSink> analytics;

 private:
  testing_support::TestState state_;
};

}  // namespace popup_test
