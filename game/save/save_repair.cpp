#include "game/save/save_repair.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "game/economy/big_number.h"
#include "game/save/content_index.h"

namespace game {
namespace {

class Fixer {
 public:
  void Note(const std::string& where, const std::string& what) {
    engine::Log::Info("Save: " + where + " " + what);
    ++count;
  }

  // A whole number of money or experience, not below zero.
  void Amount(SavedAmount& amount, const std::string& where) {
    const std::string text = amount.Text();
    auto value = BigNumber::TryParse(text);
    if (!value) {
      Note(where, "\"" + text + "\" is not a number; set to 0");
      amount = "0";
    } else if (value->Sign() < 0) {
      Note(where, "\"" + text + "\" is negative; set to 0");
      amount = "0";
    } else if (!value->IsWhole()) {
      std::string whole = value->Floor().ToString();
      Note(where, "\"" + text + "\" is not whole; set to " + whole);
      amount = whole;
    }
  }

  void AtLeast(int& value, int low, const std::string& where) {
    if (value < low) {
      Note(where, std::to_string(value) + " is below " + std::to_string(low) + "; set to " +
                      std::to_string(low));
      value = low;
    }
  }

  void Within(int& value, int low, int high, const std::string& where) {
    if (value < low || value > high) {
      int fixed = std::clamp(value, low, high);
      Note(where, std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                      std::to_string(high) + "; set to " + std::to_string(fixed));
      value = fixed;
    }
  }

  template <class Map, class Known>
  void DropUnknown(Map& map, Known known, const std::string& where) {
    for (auto it = map.begin(); it != map.end();) {
      if (known(it->first)) {
        ++it;
      } else {
        Note(where + "." + Key(it->first), "is not in the game's content; dropped");
        it = map.erase(it);
      }
    }
  }

  int count = 0;

 private:
  static std::string Key(int k) { return std::to_string(k); }
  static std::string Key(const std::string& k) { return k; }
};

}  // namespace

int SaveRepair::Repair(PlayerData& data, const ContentIndex* index) {
  Fixer fix;
  const int tip = static_cast<int>(data.FeatureTip);
  const int allTips =
      static_cast<int>(eFeatureTip::Click) | static_cast<int>(eFeatureTip::UnlockDoge);
  if ((tip & ~allTips) != 0) {
    fix.Note("FeatureTip",
             std::to_string(tip) + " has unknown tips; set to " + std::to_string(tip & allTips));
    data.FeatureTip = static_cast<eFeatureTip>(tip & allTips);
  }
  for (auto& [stage, scene] : data.SceneData) {
    const std::string at = "SceneData." + std::to_string(stage);
    fix.Amount(scene.Money, at + ".Money");
    fix.Amount(scene.Exp, at + ".Exp");
    fix.AtLeast(scene.Cash, 0, at + ".Cash");
    fix.AtLeast(scene.Level, 1, at + ".Level");
    if (index) {
      fix.DropUnknown(
          scene.CityStates, [&](int id) { return index->KnowsCity(id); }, at + ".CityStates");
      fix.DropUnknown(
          scene.HouseStates, [&](const std::string& id) { return index->KnowsHouse(id); },
          at + ".HouseStates");
      fix.DropUnknown(
          scene.Doges, [&](const std::string& id) { return index->KnowsDoge(id); }, at + ".Doges");
    }
    for (auto& [id, city] : scene.CityStates) {
      const std::string c = at + ".CityStates." + std::to_string(id);
      fix.AtLeast(city.SpeedLevel, 1, c + ".SpeedLevel");
      fix.AtLeast(city.PriceLevel, 1, c + ".PriceLevel");
      fix.AtLeast(city.CountLevel, 1, c + ".CountLevel");
    }
    for (auto& [id, house] : scene.HouseStates)
      fix.Within(house.ResetTimes, 0, HouseState::MAX_RESET_TIMES,
                 at + ".HouseStates." + id + ".ResetTimes");
    for (auto& [id, doge] : scene.Doges)
      fix.Within(doge.Level, 0, DogeState::DOGE_MAX_LEVEL, at + ".Doges." + id + ".Level");
  }
  return fix.count;
}

}  // namespace game
