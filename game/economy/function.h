// The three city upgrades as seen by their buttons: Function reads an upgrade's shown level,
// price and cap for a city and formats the level for the button; SpeedFun, PriceFun and
// CountDownFun bind it to the speed, price and countdown upgrades of ValueSystem. The button
// panel that draws them holds one of each.
#pragma once

#include <string>

#include "game/base/big_number.h"

namespace engine {
class Node;
}

namespace game {

class Function {
 public:
  // `button` is the upgrade button's node (may be null when nothing is drawn).
  explicit Function(engine::Node* button = nullptr) : button(button) {}
  virtual ~Function() = default;

  // The level as shown to the player.
  virtual float Level(int cityID) const;
  // The price of the next level, floored (what the button shows and compares).
  virtual BigNumber Cost(int cityID) const;
  virtual bool IsCappedLevel(int cityID) const;
  // The level text: "1.5" for the base, "x1.1" for price and countdown.
  virtual std::string LevelStr(int cityID) const;

  engine::Node* Button() const { return button; }

  // The shortest decimal of `value` with at most 7 significant digits: 1, 1.5, 1.7 (never
  // 1.70000005), without an exponent.
  static std::string ShortFloat(float value);

 protected:
  engine::Node* button = nullptr;
};

class SpeedFun : public Function {
 public:
  using Function::Function;
  float Level(int cityID) const override;
  BigNumber Cost(int cityID) const override;
  bool IsCappedLevel(int cityID) const override;
};

class PriceFun : public Function {
 public:
  using Function::Function;
  float Level(int cityID) const override;
  BigNumber Cost(int cityID) const override;
  bool IsCappedLevel(int cityID) const override;
  std::string LevelStr(int cityID) const override;
};

class CountDownFun : public Function {
 public:
  using Function::Function;
  float Level(int cityID) const override;
  BigNumber Cost(int cityID) const override;
  bool IsCappedLevel(int cityID) const override;
  std::string LevelStr(int cityID) const override;
};

}  // namespace game
