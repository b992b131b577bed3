// SaleSign: the sign on a land slot whose house is not bought yet. It shows the level the house
// needs; once the level is reached a white marker (too expensive) or a red one (affordable)
// appears, and a tap opens the house popup with its purchase panel.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "game/data/house_table.h"
#include "game/economy/value_observers.h"

namespace engine {
class Node;
class WorldText;
}  // namespace engine

namespace game {

class SaleSign : public engine::Component, public ILevelObserver, public IMoneyObserver {
 public:
  // Scene references, found by name when the sign is created ("MarkerWhite", "MarkerRed",
  // "TipNum", "UnlockLv"); thisObject is the sign's own object.
  engine::Node* thisObject = nullptr;
  engine::Node* makerWht = nullptr;
  engine::Node* makerRad = nullptr;
  engine::WorldText* tipNum = nullptr;
  engine::WorldText* unlockLv = nullptr;
  sHouseData houseData;

  // The land slot the sign stands on.
  engine::Node* Parent() const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetData(const std::string& houseID);
  void OnLevelChange(int level) override;
  void OnMoneyChange(const BigNumber& money) override;
  void Hide();
  // The tap: queues the house popup for this sign's house (ignored while the city is locked).
  void UnlockHouseUI();

 private:
  void Refresh(int level, const BigNumber& money);
  bool observing_ = false;
};

}  // namespace game
