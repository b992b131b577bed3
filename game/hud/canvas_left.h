// CanvasLeft: the left side of the map's heads-up display. At the top left, a group that slides
// between four layouts: the boost overview (the running boosts' icons, the summed profit
// multiple and the time of the boost that ends first), the profit-doubling offer (its button
// asks for the rewarded advert), both, or neither. Lower down, the album button. It also picks
// the background music: the power-up tune while any boost runs.
//
// It follows the profit-doubling system and the turtle's three boosts (registered on its first
// frame) and redraws on their notifications; it holds no game state of its own apart from the
// remaining seconds each boost last reported.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/events/cool_down_core.h"

namespace engine {
class Animator;
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class CanvasLeft : public engine::Component, public ICoolDownObserver, public IActiveTimeObserver {
 public:
  // The upper-left animator's clips. The Loop members are the resting layouts (1 nothing
  // shown, 2 the boost overview, 3 the profit button, 4 both); ShowXY moves from layout X to Y.
  enum class AnimateUpperLeft : int {
    Loop1 = 0,
    Show12 = 1,
    Show13 = 2,
    Loop2 = 3,
    Show21 = 4,
    Show23 = 5,
    Show24 = 6,
    Loop3 = 7,
    Show31 = 8,
    Show32 = 9,
    Show34 = 10,
    Loop4 = 11,
    Show42 = 12,
    Show43 = 13,
  };
  static std::string ToString(AnimateUpperLeft state);
  // The member named `name`; nothing for any other name.
  static std::optional<AnimateUpperLeft> ParseAnimateUpperLeft(const std::string& name);
  static bool IsResting(AnimateUpperLeft state);
  // The transition to play from `current` when a boost runs (`anythingActive`) and the profit
  // offer shows (`profitShown`); nothing while the layout already fits, or while `current` is
  // itself a transition.
  static std::optional<AnimateUpperLeft> NextTransition(AnimateUpperLeft current,
                                                        bool anythingActive, bool profitShown);

  // Seconds between two looks at the animator while a transition plays.
  static constexpr float RECHECK_SECONDS = 0.2f;
  static constexpr int INVENTORY_COUNT = 5;

  // Builds the widgets under `parent` (a rectangle covering the screen) and the component.
  static CanvasLeft* Create(engine::Node* parent);

  // Scene references, found by name under the canvas when it is created
  // ("UpperLeft/Profit/ButtonProfit2X" with "Text2X" and "Text2XTime",
  // "UpperLeft/Boost" (ButtonInventory) with "Slots/Slot0".."Slot4", "TextNowMultiple" and
  // "TextActTime", the animator on "UpperLeft", "ButtonAlbum").
  engine::Button* ButtonProfit2X = nullptr;
  engine::Text* Text2X = nullptr;
  engine::Text* Text2XTime = nullptr;
  engine::Button* ButtonInventory = nullptr;  // the overview's panel; does nothing when tapped
  // 0: the empty slot (no boost runs); 1: profit doubling; 2, 3, 4: the turtle's 2X, 10X, 50X.
  std::array<engine::Image*, INVENTORY_COUNT> ImageInventories{};
  engine::Text* TextNowMultiple = nullptr;
  engine::Text* TextActTime = nullptr;
  engine::Animator* AnimatorUpperLeft = nullptr;
  engine::Button* ButtonAlbum = nullptr;
  // Remaining active seconds last reported by each boost system, by its class.
  std::map<std::type_index, double> nowSeconds;

  // Whether any profit boost runs (GameSystem::IsAnythingActive).
  static bool IsAnythingActive();

  void Awake() override;
  // First frame: wires the buttons, registers with the four boost systems (profit doubling,
  // turtle 2X, 10X, 50X), sets the fonts and draws what the systems hold now.
  void Start() override;
  void OnDestroy() override;

  void ClickProfit2X();
  void ClickAlbum();

  void OnCD(eCoolDownStateNow stateNow, std::type_index type) override;
  void OnActTime(eCoolDownStateNow stateNow, double second, std::type_index type) override;

  // Records (seconds > 0) or forgets (otherwise) the class's remaining time and answers the
  // smallest remaining time of all running boosts (0 when none).
  double GetShortestSecond(std::type_index type, double seconds);
  void CheckPlayAnimate();
  void CheckPlayBGM();

 private:
  // Lays the shown slots side by side, centred in the overview's row.
  void ArrangeSlots();
  void Observe(bool on);

  bool observing_ = false;
  engine::Handle recheck_;
};

}  // namespace game
