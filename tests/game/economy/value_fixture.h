// Shared set-up of the economy tests: small design tables of our own (so the figures do not move
// when the shipped data is rebalanced), a fresh in-memory preference store and saved game, a
// fixed clock, and new ValueSystem and PlayerDataSystem instances.
//
// Content: city 1 (upgrade base costs 100 / 200 / 300) with houses "1_1" and "1_2"; city 2
// (speed base cost 99.5, unlocked at level 5 for 1,000,000) with house "2_1". Each house has
// doges "Doge{house}_1".."_4"; doge n of a house pays 10 x n per lap, except Doge1_2_1 (1224).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/prefs/preference_store.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "tests/support/test_app.h"

namespace economy_test {

inline const std::vector<std::string>& Houses() {
  static const std::vector<std::string> h = {"1_1", "1_2", "2_1"};
  return h;
}

inline std::string DogeOf(const std::string& house, int n) {
  return "Doge" + house + "_" + std::to_string(n);
}

inline void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream(path) << text;
}

// Writes the test tables once per test program; returns the assets folder.
inline const std::string& TestAssets() {
  static const std::string dir = [] {
    std::string root = testing_support::TempDir("economy_tables");
    std::string t = root + "/table/";
    std::filesystem::create_directories(t);
    WriteFile(t + "ValueTable.json", R"({"Common":{
      "MaxLevelRunSpeed":3,"MaxLevelProfit":25,"MaxLevelCoolDown":30,
      "BaseRunSpeed":1.1,"BaseProfit":1.5,"BaseCoolDown":2.0,
      "OfflineMin_Minute":3,"OfflineMax_Minute":120,"GlobalCDTime":60}})");
    WriteFile(t + "CityTable.json", R"({
      "1":{"Name":"City1","Flag":"Flag1","Background":"88CC66","Speed":"100","Price":"200",
           "Count":"300","UnlockLevel":1,"UnlockCost":"0"},
      "2":{"Name":"City2","Flag":"Flag2","Background":"6688CC","Speed":"99.5","Price":"2000",
           "Count":"3000","UnlockLevel":5,"UnlockCost":"1000000"}})");
    nlohmann::ordered_json houses, index, dogs, upgrades, resets;
    for (const std::string& h : Houses()) {
      const int city = h[0] - '0';
      houses[h] = {{"HouseID", h},
                   {"CityID", city},
                   {"HexColor", "FFAA00"},
                   {"UnlockLevel", h == "1_2" ? 3 : 1},
                   {"UnlockCost", h == "1_2" ? "500" : "50"}};
      for (int n = 1; n <= 4; ++n) {
        const std::string d = DogeOf(h, n);
        index[d] = {{"HouseID", h}, {"CityID", city}, {"UpgradeID", ""}};
        dogs[d] = {{"Name", d},
                   {"LocalName", d},
                   {"Speed", 1.0},
                   {"Price", d == "Doge1_2_1" ? std::string("1224") : std::to_string(10 * n)},
                   {"UnlockDogID", n == 1 ? std::string("None") : DogeOf(h, n - 1)},
                   {"Size", 0},
                   {"ShareBackground", "ShareBg1"}};
        // Doge n costs n x 10, n x 100, n x 1000 and n x 10000 (purchase, then each step).
        int cost = n;
        for (int lv = 0; lv <= 3; ++lv) {
          cost *= 10;
          upgrades[d + "_" + std::to_string(lv)] = {
              {"DogeID", d}, {"Level", lv}, {"UpgradeCost", std::to_string(cost)}};
        }
      }
      // After each reset a house's doges cost 1, 2, 2.5 and 3 times as much.
      const float coeff[] = {1.0f, 2.0f, 2.5f, 3.0f};
      for (int r = 0; r <= 3; ++r)
        resets[h + "_" + std::to_string(r)] = {{"ResetTimes", r}, {"Coefficient", coeff[r]}};
    }
    WriteFile(t + "HouseTable.json", houses.dump());
    WriteFile(t + "CHDIndexTable.json", index.dump());
    WriteFile(t + "DogTable.json", dogs.dump());
    WriteFile(t + "UpgradeTable.json", upgrades.dump());
    WriteFile(t + "HouseResetTable.json", resets.dump());
    // Levels 1 to 6 only: level 7 and above use the formula.
    WriteFile(t + "ExpTable.json", R"({"1":{"Exp":"100"},"2":{"Exp":"250"},"3":{"Exp":"600"},
      "4":{"Exp":"1500"},"5":{"Exp":"4000"},"6":{"Exp":"9000"}})");
    return root;
  }();
  return dir;
}

// 2026-12-23 10:00:00 +08:00.
inline engine::DateTime Start() {
  return engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0, 0, 480);
}

class EconomyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    options_ = game::GameOptions::Get();
    game::GameOptions::Get().assetsDir = TestAssets();
    game::GameOptions::Get().dev = false;
    game::ResourceStation::ClearCaches();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    game::PreferenceSystem::IsDelete = false;
    engine::Clock::SetStart(Start());
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    Pd()->Load();
  }
  void TearDown() override {
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    engine::Clock::UseSystemTime();
    game::ResourceStation::ClearCaches();
    engine::Preferences::Close();
    game::GameOptions::Get() = options_;
  }

  static game::ValueSystem* Vs() { return game::ValueSystem::Instance(); }
  static game::PlayerDataSystem* Pd() { return game::PlayerDataSystem::Instance(); }
  static game::SceneData& Scene() { return Pd()->NowSceneData(); }

  // Owns `dogeID` at `level` (0 = owned but not running), unlocking its house if needed.
  static void SetDoge(const std::string& dogeID, int level) {
    Scene().UnlockHouse(dogeID.substr(4, 3));
    Scene().Doges[dogeID].Level = level;
  }
  static void SetResets(const std::string& houseID, int times) {
    Scene().UnlockHouse(houseID);
    Scene().HouseStates[houseID].ResetTimes = times;
  }

 private:
  game::GameOptions options_;
};

}  // namespace economy_test
