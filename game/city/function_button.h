// FunctionButton: the panel of the three city upgrades (speed, price, countdown) in the bottom
// bar. Each button shows its upgrade's level and price for the current city, greys out while
// the player cannot pay, shows a lock for a locked city and a cap mark at the top level; on a
// change of city the old values shrink away while the new ones grow in.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "game/economy/function.h"
#include "game/economy/value_observers.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

// The drawn side of one upgrade button: the widgets found under the button (by the child paths
// "Value", "ValueOld", "Money", "MoneyOld", "Upgrade", "LevelMax", "Locked", "ImageTick",
// "ImageTickOld", "ImageLocked", "ImageLockedOld", "Money/IconCoin", "MoneyOld/IconCoin") and
// the Function that reads its upgrade.
class FunctionView {
 public:
  FunctionView(std::unique_ptr<Function> function, engine::Button* button);

  const Function& Fun() const { return *function_; }
  // Draws the button for a city (the level pulses).
  void Refresh(int cityID);
  // A change of city: the old values shrink away, the new ones grow in.
  void RefreshAndScale(int cityID);
  void InterActive(bool enabled);
  // The chosen buy amount's price, the levels it adds and the time until it can be paid;
  // enabled while the money pays it (exact price). Called when the money or the amount changes.
  // `open`: whether the city's upgrades can be bought (none: leave the enabled state).
  void ShowBulk(int cityID, std::optional<bool> open);
  // What the chosen buy amount would add and cost.
  ValueSystem::BulkPrice Bulk(int cityID) const;

  engine::Button* button = nullptr;
  // Under the price ("Afford"): the levels a tap adds and the time until it can be paid.
  engine::Text* afford = nullptr;
  engine::Text* level = nullptr;
  engine::Text* levelOld = nullptr;
  engine::Text* cost = nullptr;
  engine::Text* costOld = nullptr;
  engine::Text* upgrade = nullptr;
  engine::Node* tick = nullptr;
  engine::Node* locked = nullptr;
  engine::Image* imagetick = nullptr;
  engine::Image* imagetickOld = nullptr;
  engine::Image* imagelocked = nullptr;
  engine::Image* imagelockedOld = nullptr;
  engine::Image* imageCoin = nullptr;
  engine::Image* imageCoinOld = nullptr;

  // The running scale animation of level, levelOld, cost, costOld, imagetick, imagetickOld,
  // imagelocked and imagelockedOld, in that order.
  enum Handle { kLevel, kLevelOld, kCost, kCostOld, kTick, kTickOld, kLocked, kLockedOld };
  std::array<engine::Tween, 8> tweens;

  static constexpr float kScaleSeconds = 0.1f;

 private:
  void Pulse();
  engine::Node* WidgetNode(Handle h) const;
  // Animates the widget's scale to `to`.
  void ScaleTo(Handle h, float to);
  // Stops the widget's animation and sets its scale at once.
  void ScaleNow(Handle h, float to);

  std::unique_ptr<Function> function_;
};

class FunctionButton : public engine::Component,
                       public IMoneyObserver,
                       public ISpeedLevelObserver,
                       public IPriceLevelObserver,
                       public ICountDownLevelObserver {
 public:
  // The buttons, found by name under the panel when it is created ("Speed", "Price",
  // "CountDown").
  engine::Button* speed = nullptr;
  engine::Button* price = nullptr;
  engine::Button* countDown = nullptr;
  std::map<engine::Button*, std::unique_ptr<FunctionView>> functions;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Redraws the three buttons for a city, animated. Called by the bottom bar on a city change.
  void Refresh(int cityID);
  void OnMoneyChange(const BigNumber& money) override;
  void OnSpeedLevelChange(int cityID) override;
  void OnPriceLevelChange(int cityID) override;
  void OnCountDownLevelChange(int cityID) override;

  void SpeedLevelUp();
  void PriceLevelUp();
  void CDLevelUp();

  FunctionView* View(engine::Button* button) const;
  // The city the panel shows.
  int CurrentCity() const;

 private:
  void EnsureFunctions();
  bool CurrentCityLocked() const;
  // Redraws one button after its upgrade's level changed in cityID.
  void RefreshShown(engine::Button* button, int cityID);
  int shownCity_ = 1;
};

}  // namespace game
