// ShopGuide: where the tutorial's "Shop" step points. In the open house popup, the button of
// the purchase to make (the first doge of the house below the top level: its unlock button
// while it is not owned); else the marker of the first unlocked house on the map that still has
// a doge to adopt.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "game/tutorial/tutorial_system.h"

namespace engine {
class Node;
}

namespace game {

class House;
class PopupHouse;

class ShopGuide : public iShopGuide {
 public:
  void PointAt(Finger& finger, const std::string& caption) override;
  void Reset() override;

  // The button of the purchase to point at in this popup (nullptr when there is none).
  static engine::Node* ShopButton(const PopupHouse& popup);
  // The first unlocked house on the map that still has a doge to adopt.
  House* ShopHouse();

 private:
  engine::Weak<House> shopHouse_;
  double nextHouseSearch_ = 0;  // game time of the next search for a house to open
};

}  // namespace game
