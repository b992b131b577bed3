/*
 * Brings the values of a saved game into the ranges the game works with and counts the
 * corrections. Repair and Count share one pass, Run: Repair corrects the caller's data and logs
 * each change, while Count works silently on a copy. Run checks the tutorial flags, then each
 * scene's amounts and levels, then its cities, houses and doges, whose unknown entries are dropped
 * first when a content index is given.
 */
#include "game/save/save_repair.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "game/base/big_number.h"
#include "game/save/content_index.h"

namespace game {
namespace {

// Carries the log switch and the tally through one pass. Each correction must call Note, or the
// count returned by Run would miss it.
class Fixer {
 public:
  explicit Fixer(bool log) : log_(log) {}

  void Note(const std::string& where, const std::string& what) {
    if (log_) engine::Log::Info("Save: " + where + " " + what);
    ++count;
  }

  // A whole number of money or experience, not below zero, of at most MAX_AMOUNT_DIGITS digits.
  void Amount(SavedAmount& amount, const std::string& where) {
    const std::string text = amount.Text();
    // Counts characters, not digits; a text of exactly MAX_AMOUNT_DIGITS characters still goes on
    // to the parse.
    if (text.size() > SaveRepair::MAX_AMOUNT_DIGITS) {
      // Checked before parsing: a huge text would take seconds to read for nothing.
      Note(where, "has " + std::to_string(text.size()) + " characters, more than " +
                      std::to_string(SaveRepair::MAX_AMOUNT_DIGITS) +
                      " digits; set to the largest amount of that length");
      // Nines at the full length pass the length test themselves, and a huge amount stays the
      // largest allowed instead of dropping to 0.
      amount = std::string(SaveRepair::MAX_AMOUNT_DIGITS, '9');
      return;
    }
    // The sign is tested before wholeness, so "-0.5" becomes 0 and never reaches Floor, while
    // "12.7" becomes "12". An amount that passes all the tests keeps its text unchanged.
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
      // std::clamp needs low <= high; the upgrade lambda in Run meets this by passing a cap only
      // when it is above 0.
      int fixed = std::clamp(value, low, high);
      Note(where, std::to_string(value) + " is outside " + std::to_string(low) + " to " +
                      std::to_string(high) + "; set to " + std::to_string(fixed));
      value = fixed;
    }
  }

  template <class Map, class Known>
  void DropUnknown(Map& map, Known known, const std::string& where) {
    // The loop header has no increment because erase invalidates the iterator and returns the next
    // one. Note reads the key, so it must run before the erase.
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
  bool log_;
  // The two overloads let DropUnknown name entries of maps keyed by number and by text alike.
  static std::string Key(int k) { return std::to_string(k); }
  static std::string Key(const std::string& k) { return k; }
};

}  // namespace

namespace {

int Run(PlayerData& data, const ContentIndex* index, bool log) {
  Fixer fix(log);
  const ContentIndex::UpgradeCaps caps = index ? index->Caps() : ContentIndex::UpgradeCaps();
  // A cap of 0 is unknown: only the lower bound applies.
  auto upgrade = [&](int& level, int cap, const std::string& where) {
    // With a cap of 50, level 0 is raised to 1 here and then passes Within, so it counts once;
    // level 60 becomes 50. With a cap of 0, level 60 stays.
    fix.AtLeast(level, 1, where);
    if (cap > 0) fix.Within(level, 1, cap, where);
  };
  const int tip = static_cast<int>(data.FeatureTip);
  // A tip added to the enum must be added to this mask too, or its flag is cleared as unknown.
  // Known flags survive when others are removed.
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
    fix.Within(scene.Level, 1, SaveRepair::MAX_PLAYER_LEVEL, at + ".Level");
    // Dropping comes before the range checks below, so an unknown entry counts once and its values
    // aren't examined. Without an index there is nothing to judge ids by, and all entries stay.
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
      upgrade(city.SpeedLevel, caps.speed, c + ".SpeedLevel");
      upgrade(city.PriceLevel, caps.price, c + ".PriceLevel");
      upgrade(city.CountLevel, caps.count, c + ".CountLevel");
    }
    for (auto& [id, house] : scene.HouseStates)
      fix.Within(house.ResetTimes, 0, HouseState::MAX_RESET_TIMES,
                 at + ".HouseStates." + id + ".ResetTimes");
    // The lower bound is 0, not 1 as for city levels, because resetting a house puts its doges
    // other than the first back to 0.
    for (auto& [id, doge] : scene.Doges)
      fix.Within(doge.Level, 0, DogeState::DOGE_MAX_LEVEL, at + ".Doges." + id + ".Level");
  }
  return fix.count;
}

}  // namespace

// A result of 0 means the data was left as it was.
int SaveRepair::Repair(PlayerData& data, const ContentIndex* index) {
  return Run(data, index, true);
}

// Run corrects in place, so it is given a copy. The result is the number Repair would return for
// the same data and index.
int SaveRepair::Count(const PlayerData& data, const ContentIndex* index) {
  PlayerData copy = data;
  return Run(copy, index, false);
}

}  // namespace game
