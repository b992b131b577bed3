// UnicornSystem: the unicorn event. It multiplies earnings: while it runs every lap pays four times as much, the cities' start arches change, and a unicorn runs the newest track paying a bonus each lap.
#pragma once

#include "engine/core/object.h"
#include "game/events/animal_event_system.h"

namespace game {

class UnicornRun;

class UnicornSystem : public AnimalEventSystem {
 public:
  engine::DateTime EffectTime() const override;
  int AddActTime() const override;
  int AvailableTime() const override;
  eRewardStyle Gift() const override { return eRewardStyle::Unicorn; }
  CoolDownSystem* Twin() const override;

  // The unicorn onto the track (sending off one already there) while the effect runs with at
  // least a second left; off the track.
  void SetUnicorn();
  void RemoveUnicorn();
  void SetRunner() override { SetUnicorn(); }
  void RemoveRunner() override { RemoveUnicorn(); }
  UnicornRun* Runner() const { return UnicorneRun.Get(); }

 protected:
  void SetEffectTime(const engine::DateTime& t) override;
  void SendWatch() const override;
  void SendFinish() const override;

 private:
  engine::Weak<UnicornRun> UnicorneRun;
};

}  // namespace game
