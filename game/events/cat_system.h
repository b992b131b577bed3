// CatSystem: the cat event. It speeds the game up: while it runs every doge runs at double speed,
// every house sends its doges out without waiting, and a cat runs the newest track paying a bonus
// each lap.
#pragma once

#include "game/events/animal_event_system.h"

namespace game {

class CatRun;

class CatSystem : public AnimalEventSystem {
 public:
  CatSystem() : AnimalEventSystem("CatRun") {}

  engine::DateTime EffectTime() const override;
  int AddActTime() const override;
  double LongestEffectSeconds() const override;
  int AvailableTime() const override;
  eRewardStyle Gift() const override { return eRewardStyle::Cat; }
  CoolDownSystem* Twin() const override;
  // The cat pays on the track; the boost arch does not follow it.
  bool ShowsArch() const override { return false; }

  // The cat onto the track (see SetRunner), off the track.
  void SetCat() { SetRunner(); }
  void RemoveCat() { RemoveRunner(); }
  iEventRunner* Runner() const { return AnimalRunner(); }

 protected:
  void SetEffectTime(const engine::DateTime& t) override;
  void SendWatch() const override;
  const char* BoostName() const override { return "Cat"; }
  void SendFinish() const override;
};

}  // namespace game
