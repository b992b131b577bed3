// Shared set-up of the city tests: small design tables of our own, an in-memory preference
// store and saved game, a scripted advert network and analytics sink, the city's templates and
// stand-ins for the effects they take from the pool, the popup canvas with its UI station, and
// a camera watcher that records who watches which direction.
//
// Content: city 1 (upgrade base costs 100 / 200 / 300) with houses "1_1" (level 1, 50) and "1_2"
// (level 3, 500); city 2 (speed base cost 99.5; level 10, 1,000,000) with house "2_1" (level 7,
// 5000: three levels before its city, as the shipped tables have it); city 3
// (level 20, 5,000,000,000) with house "3_1". Doge n of a house pays 10 x n per lap and costs
// n x 10^(level + 1) for its next level before growth.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/device/device.h"
#include "engine/device/scripted_ad_provider.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/camera/camera_observers.h"
#include "game/city/city.h"
#include "game/city/city_controller.h"
#include "game/city/city_templates.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/popups/popup_rows.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/services/ads_system.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"
#include "tests/support/test_state.h"

namespace city_test {

// The stream is a temporary, so the file is flushed and closed when the statement ends and can be
// read right after.
inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

// DogeOf("1_2", 3) gives "Doge1_2_3". SetDoge cuts the house back out of this form by position, so
// the two must change together.
inline std::string DogeOf(const std::string& house, int n) {
  return "Doge" + house + "_" + std::to_string(n);
}

inline const std::string& TestAssets() {
  // The lambda runs on the first call only, so all tests of the process share one directory. Treat
  // the files as read-only: a test that changed one would change it for the tests after it.
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    std::string root = testing_support::TempDir("city_assets");
    // Neither the copy below nor an output stream creates missing directories, so they all have to
    // exist before the first file is written.
    for (const char* b : {"table", "ui", "element", "game", "city", "house", "icon", "particle",
                          "animationcurve", "dogesprite", "doge1_1", "doge1_2", "doge1_3", "font"})
      fs::create_directories(root + "/" + b);
    // The one asset taken from the source tree; the tables below are made up here so that the
    // expected numbers in the tests stay put when the real design data changes.
    fs::copy_file(testing_support::SourceDir() + "/assets/animationcurve/AnimationCurve.curve",
                  root + "/animationcurve/AnimationCurve.curve");
    const std::string t = root + "/table/";
    WriteFile(t + "ValueTable.json", R"({"Common":{
      "MaxLevelRunSpeed":3,"MaxLevelProfit":25,"MaxLevelCoolDown":30,
      "BaseRunSpeed":1.1,"BaseProfit":1.5,"BaseCoolDown":2.0,
      "OfflineMin_Minute":3,"OfflineMax_Minute":120,"GlobalCDTime":60,
      "Profit2XActTime1":300,"Profit2XActTime2":900,"CatActTime":90,"UnicornActTime":90,
      "Turtle2XActTime1":120,"Turtle10XActTime1":60,"Turtle50XActTime1":30}})");
    WriteFile(t + "CityTable.json", R"({
      "1":{"Name":"City1","Flag":"Flag1","Background":"88CC66","Speed":"100","Price":"200",
           "Count":"300","UnlockLevel":1,"UnlockCost":"0"},
      "2":{"Name":"City2","Flag":"Flag2","Background":"F2C46D","Speed":"99.5","Price":"2000",
           "Count":"3000","UnlockLevel":10,"UnlockCost":"1000000"},
      "3":{"Name":"City3","Flag":"Flag3","Background":"9CCFF2","Speed":"1000","Price":"2000",
           "Count":"3000","UnlockLevel":20,"UnlockCost":"5000000000"}})");
    // Each house maps to its unlock level and unlock cost. The cost stays text because it goes
    // into the JSON as a quoted string.
    const std::map<std::string, std::pair<int, std::string>> houses = {
        {"1_1", {1, "50"}}, {"1_2", {3, "500"}}, {"2_1", {7, "5000"}}, {"3_1", {20, "50000"}}};
    // Five JSON objects grow side by side in one pass over the houses. Each starts with its
    // opening brace and gets the closing one when it is written out.
    std::string h = "{", index = "{", dogs = "{", upgrades = "{", resets = "{";
    for (const auto& [house, unlock] : houses) {
      // The city is the first character of the house name, so this works for one-digit cities
      // only.
      const std::string city(1, house[0]);
      // h is longer than its brace once a house has been added, so the commas between houses go in
      // before every house but the first, in all five tables.
      if (h.size() > 1) h += ",", index += ",", dogs += ",", upgrades += ",", resets += ",";
      h += "\"" + house + "\":{\"HouseID\":\"" + house + "\",\"CityID\":" + city +
           ",\"HexColor\":\"FF8040\",\"UnlockLevel\":" + std::to_string(unlock.first) +
           ",\"UnlockCost\":\"" + unlock.second + "\"}";
      // Doges form a chain: the first has "None" as its UnlockDogID and each later one names the
      // doge before it, so "Doge1_1_3" points to "Doge1_1_2". The price is 10 x n, here 30.
      for (int n = 1; n <= 4; ++n) {
        const std::string d = DogeOf(house, n);
        if (n > 1) index += ",", dogs += ",";
        index += "\"" + d + "\":{\"HouseID\":\"" + house + "\",\"CityID\":" + city +
                 ",\"UpgradeID\":\"\"}";
        dogs += "\"" + d + "\":{\"Name\":\"" + d + "\",\"LocalName\":\"Name_" + d +
                "\",\"Speed\":1.0,\"Price\":\"" + std::to_string(10 * n) + "\",\"UnlockDogID\":\"" +
                (n == 1 ? std::string("None") : DogeOf(house, n - 1)) +
                "\",\"Size\":0,\"ShareBackground\":\"ShareBg1\"}";
        for (int lv = 0; lv <= 3; ++lv) {
          // The first entry of a house gets no comma here, as the one between houses was already
          // added above; a second would break the JSON.
          if (n > 1 || lv > 0) upgrades += ",";
          int cost = n;
          // Multiplies by ten lv + 1 times: doge 2 at level 1 goes 2, 20, 200.
          for (int i = 0; i <= lv; ++i) cost *= 10;
          upgrades += "\"" + d + "_" + std::to_string(lv) + "\":{\"DogeID\":\"" + d +
                      "\",\"Level\":" + std::to_string(lv) + ",\"UpgradeCost\":\"" +
                      std::to_string(cost) + "\"}";
        }
      }
      const char* coeff[] = {"1.0", "1.2", "1.5", "2.0"};
      // Rows run from no reset (1.0) to three resets (2.0). The index r must stay within coeff, so
      // more rows need more coefficients.
      for (int r = 0; r <= 3; ++r) {
        if (r > 0) resets += ",";
        resets += "\"" + house + "_" + std::to_string(r) +
                  "\":{\"ResetTimes\":" + std::to_string(r) + ",\"Coefficient\":" + coeff[r] + "}";
      }
    }
    WriteFile(t + "HouseTable.json", h + "}");
    WriteFile(t + "CHDIndexTable.json", index + "}");
    WriteFile(t + "DogTable.json", dogs + "}");
    WriteFile(t + "UpgradeTable.json", upgrades + "}");
    WriteFile(t + "HouseResetTable.json", resets + "}");
    WriteFile(t + "ExpTable.json", R"({"1":{"Exp":"100"},"2":{"Exp":"250"},"3":{"Exp":"600"}})");
    // Puts the same text in all four language columns, so expected strings do not depend on the
    // language in use. "City_Level" filled with 10 is the "Level 10" the mask test looks for.
    auto row = [](const char* key, const char* en) {
      return std::string("\"") + key + "\":{\"EN\":\"" + en + "\",\"ZH_TW\":\"" + en +
             "\",\"ZH_CH\":\"" + en + "\",\"JP\":\"" + en + "\"}";
    };
    WriteFile(t + "LocalizationTable.json",
              "{" + row("Unlock", "Unlock") + "," + row("Unlock_Level", "Lv. {0}") + "," +
                  row("Main_Price", "lap") + "," + row("Profit_Plus", "Profit +{0}%") + "," +
                  row("City_Level", "Level {0}") + "," + row("Name_Doge1_1_2", "Mochi") + "}");
    return root;
  }();
  return dir;
}

// The camera watcher's lists, as the map's camera keeps them.
class FakeCamera : public game::iCameraSubject {
 public:
  void Register(game::eDirection dir, game::iCameraObserver* o) override {
    // None also selects the down list here, but the test on the next line keeps it from being
    // added. An observer already in the list is not added twice.
    auto& list = dir == game::eDirection::Up ? up : down;
    if (dir != game::eDirection::None && std::find(list.begin(), list.end(), o) == list.end())
      list.push_back(o);
  }
  void Remove(game::iCameraObserver* o) override {
    up.erase(std::remove(up.begin(), up.end(), o), up.end());
    down.erase(std::remove(down.begin(), down.end(), o), down.end());
  }
  void CameraNotify(game::eDirection dir, engine::Vec3 pos) override {
    // Walks a copy, because a city that becomes current changes the lists from inside
    // ChekPosition, which would invalidate the iterators. An observer added during the round is
    // therefore told only from the next one on.
    auto list = dir == game::eDirection::Up ? up : down;
    for (auto it = list.rbegin(); it != list.rend(); ++it) (*it)->ChekPosition(dir, pos);
  }
  // Plain pointers that own nothing. Tests compare these lists directly, so the order of
  // registration matters.
  std::vector<game::iCameraObserver*> up, down;
};

class CityTest : public ::testing::Test {
 protected:
  // The order matters: options and a fresh device come first, then the scripted network and sink,
  // then templates, and last the services that use them. A test that needs other saved values
  // writes them after this and before BuildMap.
  void SetUp() override {
    state_.Begin();
    game::GameOptions::Get().assetsDir = TestAssets();
    game::GameOptions::Get().dataDir.clear();
    game::GameOptions::Get().dev = false;
    game::PreferenceSystem::IsDelete = false;
    // Drops what an earlier test may have left, so each service is created anew on its next
    // Instance() call, under the options set above.
    ResetServices();
    engine::Device::Reset();
    // The fixture keeps its own share of both objects after handing them to the device, so tests
    // can script adverts and read the recorded events.
    network = std::make_shared<engine::ScriptedAdProvider>();
    analytics = std::make_shared<engine::ScriptedAnalyticsSink>();
    engine::Device::SetAds(network);
    engine::Device::SetAnalytics(analytics);

    game::RegisterCityTemplates();
    game::RegisterPopupRows();
    // Stand-ins for the effects the cities and rows take from the pool.
    for (auto [bundle, name] : {std::pair{"game", "TrackLevelup"},
                                {"particle", "ParticleLevelUp"},
                                {"particle", "ParticleBuyEffect"},
                                {"particle", "ParticleOfflineCoinEarn"}})
      engine::TemplateRegistry::Register(bundle, name,
                                         [](const std::string&, const std::string& n) {
                                           // An empty node is enough, but it must carry the
                                           // requested name: the tests find handed-out effects by
                                           // that name.
                                           return std::make_unique<engine::Node>(n);
                                         });

    // The waiting doges at the houses' doors.
    for (const char* bundle : {"doge1_1", "doge1_2", "doge1_3"})
      engine::TemplateRegistry::RegisterFamily(
          bundle,
          [] {
            // Lists all 16 doges, four for each of the four houses, and every one of the three
            // bundles offers the full list.
            std::vector<std::string> names;
            for (const char* h : {"1_1", "1_2", "2_1", "3_1"})
              for (int n = 1; n <= 4; ++n) names.push_back(DogeOf(h, n));
            return names;
          },
          [](const std::string&, const std::string& n) {
            return std::make_unique<engine::Node>(n);
          });

    station = testing_support::AddPopupCanvas(t.scene());
    canvas = station->node();
    Pd()->Load();
    game::TutorialSystem::Instance()->Initialize(game::eFeatureTip::Click |
                                                 game::eFeatureTip::UnlockDoge);
    // Comes after SetAds so that the service starts on the scripted network. A test that changes
    // how adverts load has to reset and initialize it again.
    game::AdsSystem::Instance()->Initialize();
  }

  void TearDown() override {
    // The scene goes first, while the services and the camera its components refer to still exist.
    // The services follow, and the shared test state is closed last.
    engine::SceneManager::Reset();
    ResetServices();
    state_.End();
  }

  static void ResetServices() {
    game::Singleton<game::AdsSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::TutorialSystem>::ResetInstance();
  }

  static game::ValueSystem* Vs() { return game::ValueSystem::Instance(); }
  static game::PlayerDataSystem* Pd() { return game::PlayerDataSystem::Instance(); }
  // Returned by reference, so an assignment such as Save().Level = 7 writes straight into the
  // current saved game.
  static game::SceneData& Save() { return Pd()->NowSceneData(); }
  static game::SoundName LastSound() { return game::MusicSystem::Instance()->LastSound(); }

  // Puts `dogeID` at `level`, unlocking its house.
  static void SetDoge(const std::string& dogeID, int level) {
    // Takes three characters after "Doge": "Doge1_2_3" gives "1_2". City and house must each be a
    // single digit.
    Save().UnlockHouse(dogeID.substr(4, 3));
    Save().Doges[dogeID].Level = level;
  }
  static void SetHouse(const std::string& houseID, const std::vector<int>& levels, int resets = 0) {
    // levels[0] belongs to doge 1, so {1} sets just the first doge and leaves the others as they
    // were. An empty list unlocks nothing and only sets the reset count.
    for (size_t i = 0; i < levels.size(); ++i)
      SetDoge(DogeOf(houseID, static_cast<int>(i) + 1), levels[i]);
    Save().HouseStates[houseID].ResetTimes = resets;
  }
  // Money and level as the economy keeps them (and as the saved game holds them).
  static void Give(const game::BigNumber& money, int level = -1) {
    // The default of -1 leaves the level alone, and so would 0.
    if (level > 0) Vs()->SetLevel(level);
    Vs()->SetMoney(money);
  }

  // Matches the whole event name and does not care how often or in what order it was sent.
  bool Sent(const std::string& event) const {
    return std::find(analytics->events.begin(), analytics->events.end(), event) !=
           analytics->events.end();
  }

  // The map: the controller with its three cities, watched by the fake camera.
  game::CityController* BuildMap() {
    // The economy is initialized before the map is built, so level and money meant for the map
    // have to be in the saved game before this call.
    Vs()->Init();
    engine::Node* map = t.scene().CreateNode("Map");
    auto* ctrl = map->AddComponent<game::CityController>();
    // Must be set before Initialize, since the cities next to the current one register with this
    // camera and tests read the lists right after BuildMap.
    ctrl->handMoveCamera = &camera;
    ctrl->Initialize();
    t.Frames(1);
    return ctrl;
  }

  testing_support::TestApp t{0.05};
  FakeCamera camera;
  engine::Node* canvas = nullptr;
  game::UIStation* station = nullptr;
  std::shared_ptr<engine::ScriptedAdProvider> network;
  std::shared_ptr<engine::ScriptedAnalyticsSink> analytics;

 private:
  testing_support::TestState state_;
};

}  // namespace city_test
