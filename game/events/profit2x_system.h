// Profit2XSystem: the profit-doubling event. The left canvas's button offers it (no question
// first: the button asks for the advert itself); while it runs every profit is doubled, and once
// the global cooldown is over the player may extend it one time.
//
//   Unavailable --UnlockDoge tip--> Available --advert--> Active --ends--> Unavailable
//   Available --any reward--> GCD --> Unavailable
#pragma once

#include "game/events/cd_states.h"
#include "game/events/cool_down_core.h"

namespace game {

class Profit2XSystem : public CoolDownSystem {
 public:
  // A remaining effect longer than this at start-up counts as already extended.
  static constexpr double EXTENDED_AFTER_SECONDS = 300;
  static constexpr double AVAILABLE_SECONDS = 9999;

  engine::DateTime EffectTime() const override;
  // The extension's length while the effect runs, the first activation's otherwise.
  int AddActTime() const override;
  // The first activation plus the extension.
  double LongestEffectSeconds() const override;
  // Hidden while the global cooldown runs and while an extended effect runs.
  bool IsShow() const override;
  void Init() override;
  void SetState(eCoolDownStateNow state) override;
  // Only while the offer is shown.
  void DoActive() override;
  void AdsActCallBack() override;

  bool IsActiveTwice() const { return isActiveTwice; }
  int ProfitMultipleNow() const override { return IsAct() ? 2 : 0; }

 private:
  bool isActiveTwice = false;
};

// Waits for the UnlockDoge tip, then (a frame later) offers the event.
class Profit2XStateUnavailable : public ICDState {
 public:
  explicit Profit2XStateUnavailable(game::CoolDownSystem* system)
      : ICDState(system, eCoolDownStateNow::Unavailable) {}
  void StateStart() override;
  void StateEnd() override { routine_.Stop(); }

 private:
  engine::Routine RunCheck();
  StateRoutine routine_;
};

// The effect's countdown, and a watch on the global cooldown that tells the observers the
// moment it ends (when the extension may be offered).
class Profit2XStateActive : public CDStateActive {
 public:
  explicit Profit2XStateActive(Profit2XSystem* system) : CDStateActive(system), profit_(system) {}
  void StateStart() override;
  void StateEnd() override;

  double GCDSecond = 0;
  bool isCD = true;

 private:
  engine::Routine RunFollowGCD();
  Profit2XSystem* profit_;
  StateRoutine follow_;
};

}  // namespace game
