// GetProfit: the floating pay label of a lap. It shows the amount in the short display, plays
// its "AddMoney" rise and goes back to the pool 0.75 seconds later.
//
// Laps that end together would pile their labels on the finish point, so ShowLapPay keeps them
// readable: pays of the same moment (MERGE_SECONDS) at one track add up into one label, a new
// label stands clear of the track's rising ones (on the finish point when it is free, else just
// above the highest), and a track shows at most MAX_LABELS at once (later pays add to the newest
// until one goes).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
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
  static constexpr float MERGE_SECONDS = 0.3f;
  static constexpr int MAX_LABELS = 3;
  // Height between two labels (a label is 0.8 high), how far a label rises while it shows (its
  // "AddMoney" clip), and how far apart two tracks' finish points are at least (cities stand 26
  // apart).
  static constexpr float SLOT_STEP = 1.0f;
  static constexpr float RISE = 1.1f;
  static constexpr float SAME_TRACK = 8.f;
  static constexpr const char* ANIMATION = "AddMoney";

  // Set by the template (the text in the number font of the localisation).
  engine::WorldText* TextProfit = nullptr;
  engine::Animator* AnimatorProfit = nullptr;

  // Shows `profit` at `pos` and schedules the return to the pool.
  void SetData(const BigNumber& profit, engine::Vec3 pos);
  // Back to the pool.
  void Recover();
  // A lap's pay at `pos`: merged, staggered and capped as above. Returns the label showing it.
  static GetProfit* ShowLapPay(const BigNumber& profit, engine::Vec3 pos);
  // Labels shown by ShowLapPay that are still up.
  static int LiveLapLabels();
  void OnDestroy() override { timer_.Dispose(); }

 private:
  engine::Handle timer_;
  // ShowLapPay's bookkeeping: the sum shown, when and where (before the slot) it appeared.
  BigNumber amount_;
  double bornAt_ = 0;
  engine::Vec3 anchor_;
  bool live_ = false;
};

}  // namespace game
