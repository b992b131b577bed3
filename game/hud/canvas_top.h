// CanvasTop: the top bar of the map. Shows the money (the counting-up figure), the cash, the
// level and the experience bar, swaps the bar for the level-up button once the experience is
// enough, performs the level-up (the reward popup, then the rate request at levels 10 to 25),
// and opens the options.
#pragma once

#include <any>
#include <vector>

#include "engine/core/component.h"
#include "game/base/big_number.h"
#include "game/economy/value_observers.h"
#include "game/hud/big_number_progress_bar.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class CanvasTop : public engine::Component,
                  public IShowMoneyObserver,
                  public ICashObserver,
                  public ILevelObserver,
                  public IExpObserver {
 public:
  // Steps of the experience bar.
  static constexpr int EXP_BAR_PARTS = 50;

  // Builds the bar's widgets under `parent` (a rectangle covering the screen) and the
  // component on them.
  static CanvasTop* Create(engine::Node* parent);

  // Scene references, found by name under the canvas when it is created ("Bar/Options",
  // "Bar/Money/Text", "Bar/Cash/Text", "ExpGroup/Bar/Fill", "Bar/Level/Text", "ExpGroup",
  // "ButtonLevelUp").
  engine::Node* ObjectOption = nullptr;
  engine::Text* TextMoney = nullptr;
  engine::Text* TextCash = nullptr;
  BigNumberProgressBar ExpBar;
  engine::Image* ExpFill = nullptr;  // the image that draws ExpBar
  engine::Text* TextLevel = nullptr;
  engine::Node* ExpGroup = nullptr;
  engine::Button* ButtonLeveUp = nullptr;

  // Whether reaching `newLevel` asks for a rating: levels 10, 13, ..., 25 while not rated.
  static bool ShouldAskRate(int newLevel, bool rated);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The options button: the options popup through the queue.
  void ShowOption(engine::Node* clicked);
  // The level-up button.
  void DoLevelUp();

  void OnShowMoneyChange(const BigNumber& showMoney) override;
  void OnCashChange(int cash) override;
  void OnLevelChange(int level) override;
  void OnExpChange(const BigNumber& exp) override;

 private:
  bool observing_ = false;
};

}  // namespace game
