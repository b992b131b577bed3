// ShopGuide: where the tutorial's "Shop" step points. In the open house popup, the button of
// the purchase to make (the first doge of the house below the top level: its unlock button
// while it is not owned); else the marker of the first unlocked house on the map that still has
// a doge to adopt.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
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
  // The map caption while the next purchase is an upgrade of a doge the player has.
  static constexpr const char* UPGRADE_TEXT = "Tutorial_UpgradeDoge";
  // What a house or sale sign covers on the map (world units): its width and height, reaching
  // this far below its position.
  static constexpr engine::Vec2 HOUSE_BOX{2.3f, 2.3f};
  static constexpr float HOUSE_BOX_BELOW = 1.25f;
  // The boxes of the houses and sale signs of the active scene, which the tutorial's caption
  // keeps clear of (Finger::SetKeepClear).
  static std::vector<engine::Rect> HouseBoxes();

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
