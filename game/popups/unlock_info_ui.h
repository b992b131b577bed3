// UnlockInfoUI: the purchase panel of a locked house inside the house popup: the level the house
// needs (an overlay covers the panel until it is reached), the price and the buy button.
#pragma once

#include "engine/core/component.h"
#include "game/data/house_table.h"
#include "game/economy/value_observers.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class UnlockInfoUI : public engine::Component, public IMoneyObserver, public ILevelObserver {
 public:
  // Scene references, found by name when the panel is created ("Locked", "Level", "UnlockBtn",
  // "UnlockBtn/Money"); thisObject is the panel's own object.
  engine::Node* thisObject = nullptr;
  engine::Node* locked = nullptr;
  engine::Text* level = nullptr;
  engine::Button* unlockBtn = nullptr;
  engine::Text* money = nullptr;
  sHouseData houseData;

  void Awake() override;
  void OnDestroy() override;

  void SetData(const sHouseData& data);
  void OnLevelChange(int lv) override;
  void OnMoneyChange(const BigNumber& m) override;
  // Shows (and then observes money and level) or hides the panel.
  void Show(bool active);
  // Buys the house.
  void UnlockClick();

 private:
  bool observing_ = false;
};

}  // namespace game
