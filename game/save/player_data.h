// The saved game: one tree rooted in PlayerData with the player's money, level, boost end times
// and the state of every city, house and doge, plus its compact JSON text form.
#pragma once

#include <map>
#include <string>

#include "engine/core/clock.h"
#include "game/base/e_feature_tip.h"
#include "game/save/saved_amount.h"

namespace game {

// One city's lock and its three upgrade levels.
struct CityState {
  bool IsLocked = false;
  int SpeedLevel = 1;
  int PriceLevel = 1;
  int CountLevel = 1;

  CityState() = default;
  explicit CityState(bool isLocked) : IsLocked(isLocked) {}
  void UnLock() { IsLocked = false; }
  bool operator==(const CityState&) const = default;
};

// One house: unlocked, and how often it has been reset.
struct HouseState {
  static constexpr int MAX_RESET_TIMES = 3;

  bool UnLocked = false;
  int ResetTimes = 0;

  HouseState() = default;
  explicit HouseState(bool unLocked) : UnLocked(unLocked) {}
  // Reset as often as allowed.
  bool IsCapped() const { return ResetTimes > 2; }
  void AddResetTimes() { ++ResetTimes; }
  void Unlock() { UnLocked = true; }
  bool operator==(const HouseState&) const = default;
};

// One owned doge. Level 0 means owned but reset (not running until bought again).
struct DogeState {
  static constexpr int DOGE_MAX_LEVEL = 4;

  int Level = 1;

  DogeState() = default;
  bool IsLevelCapped() const { return Level > 3; }
  void Reset() { Level = 0; }
  void Reset(int level) { Level = level; }
  bool operator==(const DogeState&) const = default;
};

// Progress of one game scene. A new record holds city 1 (unlocked), house "1_1" (unlocked) and
// doge "Doge1_1_1" at level 1, and every end time is now.
class SceneData {
 public:
  SceneData();

  SavedAmount Money;
  int Cash = 0;
  int Level = 1;
  SavedAmount Exp;
  engine::DateTime GlobalCDEndTime;
  engine::DateTime SpeedUpEffectTime;
  engine::DateTime Profit2XEffectTime;
  engine::DateTime Profit4XEffectTime;
  engine::DateTime Turtle2XEffectTime;
  engine::DateTime Turtle10XEffectTime;
  engine::DateTime Turtle50XEffectTime;
  std::map<int, CityState> CityStates;
  std::map<std::string, HouseState> HouseStates;
  std::map<std::string, DogeState> Doges;

  bool HasCity(int cityID) const { return CityStates.count(cityID) != 0; }
  // True when the city is absent or locked.
  bool IsLockedCity(int cityID) const;
  // Unlocks a present city; an absent one stays absent.
  void UnLock(int cityID);
  bool HasHouse(const std::string& houseID) const { return HouseStates.count(houseID) != 0; }
  // Adds the house unlocked, or unlocks the present one.
  void UnlockHouse(const std::string& houseID);
  bool IsCappedHouse(const std::string& houseID) const;
  bool HasDoge(const std::string& dogeID) const { return Doges.count(dogeID) != 0; }
  // The doge's level, 0 when not owned.
  int DogeLevel(const std::string& dogeID) const;

  bool operator==(const SceneData&) const = default;
};

using SceneDataMap = std::map<int, game::SceneData>;

class PlayerData {
 public:
  PlayerData();

  std::string AppVersion;
  engine::DateTime CloseTime;
  engine::DateTime Tommorow;  // the minimum date; carried, never used
  eFeatureTip FeatureTip = eFeatureTip::None;
  SceneDataMap SceneData;

  bool operator==(const PlayerData&) const = default;
};

// The save text: compact JSON, members in field order, derived IsCapped / IsLevelCapped written
// and ignored when read, dates as ISO 8601 local date-time with the offset when known.
class PlayerDataText {
 public:
  static std::string Write(const PlayerData& data);
  // Builds a new PlayerData and applies the stored members onto it. Text that is not JSON of
  // the saved game's shape throws DataError naming the member. A date that cannot be read is
  // logged and keeps its default, so one bad date does not cost the whole save.
  static PlayerData Read(const std::string& text);
  // Read, for a copy the loader may trust: a text that lacks scene 1 or its Money, Level or Exp
  // (an empty object, a damaged member name), or holds a number where Money or Exp text
  // belongs, is no saved game of ours and throws DataError, where Read would fill in a new
  // game's values. (A game saved before its scene existed has an empty SceneData and every
  // root member.)
  static PlayerData ReadComplete(const std::string& text);
};

}  // namespace game
