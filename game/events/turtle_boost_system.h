// The turtle's three profit boosts (x2, x10, x50). Each only holds and times its boost: it rests
// in an Available state that never shows anything, steps aside to GCD while the global cooldown
// runs, and is Active from a turtle gift until its saved end date. A second gift of the same
// size adds its time to what is left, up to LongestEffectSeconds() ahead of now.
#pragma once

#include "game/events/cd_states.h"
#include "game/events/cool_down_core.h"
#include "game/services/e_reward_style.h"

namespace game {

// What sets one boost apart from the others (the three are defined in turtle_boost_system.cpp).
struct TurtleBoost;

class TurtleBoostSystem : public CoolDownSystem {
 public:
  // The idle state's length; it is only a resting place.
  static constexpr double AVAILABLE_SECONDS = 9999;

  // The gift being applied.
  eRewardStyle TurtleGiftNow = eRewardStyle::None;

  engine::DateTime EffectTime() const override;
  // Always Active while the boost runs; otherwise GCD and Active as asked, anything else idle.
  void SetState(eCoolDownStateNow state) override;
  // The duration of TurtleGiftNow (0 for a gift of another size).
  int AddActTime() const override;
  // The three gift lengths of this size together: stacked gifts never run longer.
  double LongestEffectSeconds() const override;
  // Applies `turtleGift` at once (the turtle's advert has been watched already).
  void DoActive(eRewardStyle turtleGift);
  using CoolDownSystem::DoActive;
  void AdsActCallBack() override;

  // The profit multiple while the boost runs.
  int Multiple() const;
  // Whether `gift` is one of this boost's three.
  bool Gives(eRewardStyle gift) const;

 protected:
  explicit TurtleBoostSystem(const TurtleBoost& boost) : boost_(boost) {}

 private:
  void SetEffectTime(const engine::DateTime& t);
  // The duration for `gift`, or 0 when the gift is not of this size.
  int ActTime(eRewardStyle gift) const;

  const TurtleBoost& boost_;
};

class Turtle2XSystem : public TurtleBoostSystem {
 public:
  Turtle2XSystem();
};

class Turtle10XSystem : public TurtleBoostSystem {
 public:
  Turtle10XSystem();
};

class Turtle50XSystem : public TurtleBoostSystem {
 public:
  Turtle50XSystem();
};

}  // namespace game
