// GetProfit: the floating pay label of a lap. It shows the amount in the short display, plays
// its "AddMoney" rise and goes back to the pool 0.75 seconds later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "game/base/big_number.h"

namespace engine {
class Animator;
class WorldText;
}  // namespace engine

namespace game {

class GetProfit : public engine::Component {
 public:
  static constexpr float SHOW_SECONDS = 0.75f;
  static constexpr const char* ANIMATION = "AddMoney";

  // Set by the template (the text in the number font of the localisation).
  engine::WorldText* TextProfit = nullptr;
  engine::Animator* AnimatorProfit = nullptr;

  // Shows `profit` at `pos` and schedules the return to the pool.
  void SetData(const BigNumber& profit, engine::Vec3 pos);
  // Back to the pool.
  void Recover();
  void OnDestroy() override { timer_.Dispose(); }

 private:
  engine::Handle timer_;
};

}  // namespace game
