// House: an unlocked house on its land slot. It shows the animated building, the reset badges
// and a red or white marker that tells whether something can be done there, opens the house
// popup when a marker is tapped, and hosts the doge spawner (Cloner) on the same object.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/base/big_number.h"
#include "game/data/house_table.h"
#include "game/economy/value_observers.h"
#include "game/save/player_data_system.h"

namespace engine {
class Node;
class Puppet;
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace game {

class House : public engine::Component, public iPlayerHouseObsever, public IMoneyObserver {
 public:
  // The building's clips.
  static constexpr const char* ANIMA_SPEEDUP = "speedup";
  static constexpr const char* ANIMA_IDLE = "idle";

  // Scene references, found by name under the house when it is created ("HouseRoot",
  // "TipNum", "MarkerRed", "MarkerWhite", "WaitPoint", "BadgeRoot").
  std::string houseID;
  engine::Node* houseRoot = nullptr;
  engine::Weak<engine::Puppet> houseArmature;
  engine::WorldText* tipNum = nullptr;
  engine::Node* makerRed = nullptr;
  engine::Node* makerWht = nullptr;
  engine::Node* waitPoint = nullptr;
  engine::Node* badgeRoot = nullptr;
  std::vector<engine::SpriteRenderer*> badges;
  sHouseData houseData;

  const std::string& HouseID() const { return houseID; }
  // The house's city (from its record, or from its ID before SetData).
  int CityID() const;
  // Where the waiting doge stands (the house itself when the template has no wait point).
  engine::Node* WaitPoint() const;
  engine::Puppet* Building() const { return houseArmature.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Takes the house's record and its building from the pool, then draws the markers.
  void SetData(const std::string& id);
  // Queues the house popup for this house.
  void Open();
  void RefreshHouse(const std::string& id) override;
  void OnMoneyChange(const BigNumber& money) override;
  void RefreshBadges(const std::string& id);
  // Whether the first doge of the house below the top level is affordable with `money`;
  // isAllCapped tells that every doge is at the top level (then false is returned).
  bool CanUpgradeDoge(const std::string& id, const BigNumber& money, bool& isAllCapped);
  // Plays a building clip unless it is the one playing.
  void Play(const std::string& animationName);
  void PlayIdle() { Play(ANIMA_IDLE); }

  // The house has used all its resets with every doge at the top level and no longer listens
  // to money or house changes.
  bool IsFinished() const { return finished_; }

 private:
  void StopObserving();
  void ShowBadges(int resetTimes);
  // CanUpgradeDoge on the house's saved state, with the house's reset count already looked up.
  bool CanUpgradeDoge(const std::string& id, const BigNumber& money, int resetTimes,
                      SceneData& scene, bool& isAllCapped);

  // The cost of the next doge upgrade. Money changes on every lap, the cost only when that
  // doge's level or the house's resets change, so it is kept for the doge, level and resets it
  // was computed for.
  struct NextCost {
    std::string dogeID;
    int level = -1;
    int resets = -1;
    BigNumber cost;
  };
  NextCost nextCost_;
  // What the markers show, "can pay the next price", while it rests on nextCost_ alone.
  bool shownValid_ = false;
  bool shownCan_ = false;

  bool finished_ = false;
  bool observing_ = false;
};

}  // namespace game
