// UnicornSystem: the unicorn event. It multiplies earnings: while it runs every lap pays four times
// as much, the cities' start arches change, and a unicorn runs the newest track paying a bonus each
// lap.
#pragma once

#include "game/events/animal_event_system.h"

namespace game {

class UnicornRun;

class UnicornSystem : public AnimalEventSystem {
 public:
  UnicornSystem() : AnimalEventSystem("UnicornRun") {}

  engine::DateTime EffectTime() const override;
  int AddActTime() const override;
  double LongestEffectSeconds() const override;
  int AvailableTime() const override;
  eRewardStyle Gift() const override { return eRewardStyle::Unicorn; }
  CoolDownSystem* Twin() const override;

  // The unicorn onto the track (see SetRunner), off the track.
  void SetUnicorn() { SetRunner(); }
  void RemoveUnicorn() { RemoveRunner(); }
  iEventRunner* Runner() const { return AnimalRunner(); }

 protected:
  void SetEffectTime(const engine::DateTime& t) override;
  void SendWatch() const override;
  const char* BoostName() const override { return "Unicorn"; }
  void SendFinish() const override;
};

}  // namespace game
