// ItemRunner: one doge row of the house popup: the doge's picture, name, level and profit per
// lap, and its price buttons (buy or upgrade); later doges stay under a lock until the doge
// before them is fully upgraded.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "game/base/big_number.h"
#include "game/city/upgrade_button.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class ItemRunner : public engine::Component {
 public:
  // Scene references, found by name when the row is created ("DogeImage", "DogeName",
  // "Profit", "Level", "Upgrade", "Unlock", "Locked").
  engine::Image* dogeImage = nullptr;
  engine::Text* dogename = nullptr;
  engine::Text* profit = nullptr;
  engine::Text* level = nullptr;
  engine::Button* upgrade = nullptr;
  engine::Button* unlock = nullptr;
  engine::Button* locked = nullptr;
  std::unique_ptr<UpgradeButton> upgradeBtn;
  std::unique_ptr<UpgradeButton> unclockBtn;
  std::string dogeID;

  BigNumber PriceBase() const;
  BigNumber DogeLevel1PriceBase() const;
  BigNumber UpgradeCost() const;
  BigNumber Level1UpgradeCost() const;

  void Awake() override;
  void Start() override;

  void SetData(const std::string& id);
  void Refresh();
  void UpgradeClick();
  // Buys the next level; nothing while the doge's house is not bought (the row is covered).
  void Upgrade();
  bool IsHouseLocked() const;
};

}  // namespace game
