// CatSystem: the cat event. It speeds the game up: while it runs every doge runs at double speed, every house sends its doges out without waiting, and a cat runs the newest track paying a bonus each lap.
#pragma once

#include "engine/core/object.h"
#include "game/events/animal_event_system.h"

namespace game {

class CatRun;

class CatSystem : public AnimalEventSystem {
 public:
  engine::DateTime EffectTime() const override;
  int AddActTime() const override;
  int AvailableTime() const override;
  eRewardStyle Gift() const override { return eRewardStyle::Cat; }
  CoolDownSystem* Twin() const override;

  // The cat onto the track (sending off one already there) while the effect runs with at
  // least a second left; off the track.
  void SetCat();
  void RemoveCat();
  void SetRunner() override { SetCat(); }
  void RemoveRunner() override { RemoveCat(); }
  CatRun* Runner() const { return cateRun.Get(); }

 protected:
  void SetEffectTime(const engine::DateTime& t) override;
  void SendWatch() const override;
  void SendFinish() const override;

 private:
  engine::Weak<CatRun> cateRun;
};

}  // namespace game
