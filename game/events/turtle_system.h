// TurtleSystem: the lucky draw. Now and then a turtle walks the track of the highest unlocked
// city; tapping it draws one of fifteen weighted gifts, which the ad-reward popup offers for an
// advert: a timed profit boost (x2, x10 or x50, held by the three boost systems this one owns)
// or a sum of money at once. The turtle event itself is never Active.
//
//   Unavailable --Click tip, rest--> Available (turtle on the track) --tap--> Asking (popup)
//   Asking --advert--> GCD --> Unavailable;  Asking --decline--> Unavailable
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "game/base/big_number.h"
#include "game/events/cd_states.h"
#include "game/events/cool_down_core.h"
#include "game/events/event_runner.h"
#include "game/events/turtle_boost_system.h"
#include "game/services/e_reward_style.h"

namespace game {

class TurtleRun;

class TurtleSystem : public CoolDownSystem {
 public:
  TurtleSystem();

  // The gift drawn at the last tap, and its money when it is a money gift (else 0).
  eRewardStyle TurtleGiftNow = eRewardStyle::None;
  BigNumber TurtleProfitNow = BigNumber(0);

  // The boosts, owned here.
  game::Turtle2XSystem turtle2X;
  game::Turtle10XSystem turtle10X;
  game::Turtle50XSystem turtle50X;
  game::Turtle2XSystem* Turtle2XSystem() { return &turtle2X; }
  game::Turtle10XSystem* Turtle10XSystem() { return &turtle10X; }
  game::Turtle50XSystem* Turtle50XSystem() { return &turtle50X; }

  // The gift table in draw order, weights totalling 10000.
  const std::vector<std::pair<eRewardStyle, int>> RewardChances;

  // No effect of its own: never running.
  engine::DateTime EffectTime() const override { return engine::DateTime::MinValue(); }
  int AddActTime() const override { return 0; }
  // Rests, then the boosts start.
  void Init() override;
  void SetState(eCoolDownStateNow state) override;
  // The tap: draws the gift, prices it, asks.
  void DoAsk() override;
  // Applies the gift.
  void AdsActCallBack() override;
  void UpdateCD() override;

  // A gift drawn with the game's random numbers.
  eRewardStyle GetRandomGift() const;
  // The gift of draw `a` (0 .. total-1): walks the table, None past its end.
  eRewardStyle GiftForDraw(int a) const;
  int TotalWeight() const;
  // TurtleProfitNow for TurtleGiftNow, floored.
  void SetProfitNow();
  // The money `gift` pays now (before flooring).
  static BigNumber GiftProfit(eRewardStyle gift);
  // Sum of the running boosts' multiples.
  int TurtleProfitMultiple() const;
  int ProfitMultipleNow() const override { return TurtleProfitMultiple(); }
  void ForEachEffect(const std::function<void(CoolDownSystem&)>& fn) override {
    fn(turtle2X);
    fn(turtle10X);
    fn(turtle50X);
  }

  // A turtle onto the track (sending off one already there), or off it.
  void SetTurtle() { turtleRun.Put(); }
  void RemoveTurtle() { turtleRun.Remove(); }
  iEventRunner* Turtle() const;

 private:
  EventRunner turtleRun{"TurtleRun"};
  const std::array<TurtleBoostSystem*, 3> boosts_{&turtle2X, &turtle10X, &turtle50X};
};

// The turtle is on the track exactly while this state lasts.
class TurtleStateAvailable : public CDStateAvailable {
 public:
  explicit TurtleStateAvailable(TurtleSystem* system);
  void StateStart() override;
  void StateEnd() override;

 private:
  TurtleSystem* turtle_;
};

// Queues the ad-reward popup with the gift.
class TurtleStateAsking : public CDStateAsking {
 public:
  TurtleStateAsking(TurtleSystem* system, eRewardStyle reward, BigNumber profit)
      : CDStateAsking(system), reward(reward), profit(std::move(profit)), turtle_(system) {}
  void StateStart() override;

  eRewardStyle reward;
  BigNumber profit;

 private:
  TurtleSystem* turtle_;
};

}  // namespace game
