// BuyAmountToggle: the button that chooses how many levels the upgrade buttons and the doge
// shop buy at once: x1, x10 or Max (as many as the money pays, up to the cap). The choice is
// one stored preference, so the toggle on the bottom bar and the one in the house popup always
// agree; a tap moves to the next amount and has every price redrawn.
#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class BuyAmountToggle : public engine::Component {
 public:
  // A toggle button "BuyAmount" under `parent` at `position` (canvas units) of `size`.
  static BuyAmountToggle* Create(engine::Node* parent, engine::Vec2 position, engine::Vec2 size);

  // The amount after `amount` in the toggle's order: 1, 10, max, 1, ...
  static int Next(int amount);
  // "x1", "x10" or the localised "Max".
  static std::string Caption(int amount);
  // Stores the next amount and has every price redrawn (the money observers are told again).
  static void Advance();

  void Start() override;
  void Update() override;

 private:
  engine::Text* caption_ = nullptr;
  int shown_ = -1;
};

}  // namespace game
