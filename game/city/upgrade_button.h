// UpgradeButton: one price button of a doge row (upgrade or unlock): its caption, the price and
// a coin that turns dark, with the button greyed, while the player cannot pay.
#pragma once

#include <string>

#include "game/base/big_number.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class UpgradeButton {
 public:
  // Finds "Text", "Cost" and "Cost/Image" under the button; the caption becomes funName.
  UpgradeButton(const std::string& funName, engine::Button* button);

  void Refresh(const std::string& dogeID, int lv, const BigNumber& upgradeCost);
  void SetActive(bool active);

  engine::Node* rootObject = nullptr;
  engine::Button* upgrade = nullptr;
  engine::Text* text = nullptr;
  engine::Text* cost = nullptr;
  engine::Image* coin = nullptr;
};

}  // namespace game
