// Shared set-up of the saved-game tests: a fresh in-memory preference store, the process flags
// cleared, a fixed local clock at +08:00, and a small content index of two cities.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/prefs/preference_store.h"
#include "game/base/game_options.h"
#include "game/save/content_index.h"
#include "game/save/preference_system.h"

namespace save_test {

// 2026-12-23 10:00:00 +08:00.
inline engine::DateTime Start() {
  // The last argument is the offset in minutes, and the zero before it is the fraction of a
  // second.
  return engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0, 0, 480);
}

class SaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    game::PreferenceSystem::IsDelete = false;
    game::PreferenceSystem::IsLoading = false;
    // Copied before dev and lang are cleared, so TearDown can give back the process's own options,
    // whatever a test changed in between.
    options_ = game::GameOptions::Get();
    game::GameOptions::Get().dev = false;
    game::GameOptions::Get().lang.reset();
    // Default dates in the save data come from this clock, so the tests can compare them with
    // Start().
    engine::Clock::SetStart(Start());
  }
  void TearDown() override {
    engine::Clock::UseSystemTime();
    game::GameOptions::Get() = options_;
    game::PreferenceSystem::IsDelete = false;
    engine::Preferences::Close();
  }
  engine::IPreferenceStore& Store() { return game::PreferenceSystem::Store(); }

 private:
  game::GameOptions options_;
};

// Cities 1 and 2; houses "1_1", "1_2", "2_1", each with doges "Doge{house}_1".."_4"; upgrade
// caps 20 (speed), 30 (price), 30 (count).
class TestContent : public game::ContentIndex {
 public:
  std::vector<std::string> Doges(const std::string& houseID) const override {
    if (!KnowsHouse(houseID)) return {};
    std::vector<std::string> d;
    for (int n = 1; n <= 4; ++n) d.push_back("Doge" + houseID + "_" + std::to_string(n));
    return d;
  }
  std::string HouseID(const std::string& dogeID) const override {
    // For Doge1_2_3 this skips the four letters and takes 1_2. It relies on city and house numbers
    // of one digit each.
    return KnowsDoge(dogeID) ? dogeID.substr(4, 3) : std::string();
  }
  bool KnowsCity(int cityID) const override { return cityID == 1 || cityID == 2; }
  bool KnowsHouse(const std::string& h) const override {
    return h == "1_1" || h == "1_2" || h == "2_1";
  }
  bool KnowsDoge(const std::string& d) const override {
    // The length is checked first, so the substring and the indexes 7 and 8 stay inside the text.
    return d.size() == 9 && d.starts_with("Doge") && KnowsHouse(d.substr(4, 3)) && d[7] == '_' &&
           d[8] >= '1' && d[8] <= '4';
  }
  // The repair test expects the 20 as the highest SpeedLevel, so changing it here changes that
  // result.
  UpgradeCaps Caps() const override { return {20, 30, 30}; }
};

}  // namespace save_test
