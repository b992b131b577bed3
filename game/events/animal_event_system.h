// AnimalEventSystem: what the cat and unicorn events share. Each is offered by its button on
// the right canvas, asks through the ad-reward popup, and while its effect runs puts its animal
// on the newest track. The two are twins that are never on offer together: an event whose rest
// ends while its twin is offered rests again, and an event that becomes offered restarts its
// twin's countdown.
//
//   Unavailable --UnlockDoge tip, rest--> Available --button--> Asking --advert--> Active
//   Active --ends--> Unavailable;  Available --expires--> Unavailable;  Asking --decline-->
//   Unavailable;  Unavailable/Available --another reward--> GCD --> Unavailable
#pragma once

#include "game/events/cd_states.h"
#include "game/events/cool_down_core.h"
#include "game/events/event_runner.h"
#include "game/services/e_reward_style.h"

namespace game {

class AnimalEventSystem : public CoolDownSystem {
 public:
  // Active while the effect runs, GCD while the global cooldown runs, otherwise as asked (an
  // offer while the twin is offered becomes a rest).
  void SetState(eCoolDownStateNow state) override;
  void DoActive() override;
  void AdsActCallBack() override;

  // The twin event (the unicorn for the cat), or null when the game has none.
  virtual CoolDownSystem* Twin() const = 0;
  // Seconds the offer lasts.
  virtual int AvailableTime() const = 0;
  // What the ad-reward popup shows.
  virtual eRewardStyle Gift() const = 0;
  // The animal onto the track (sending off one already there) while the effect runs with at
  // least a second left; off the track.
  void SetRunner();
  void RemoveRunner() { runner_.Remove(); }

 protected:
  // `runnerTemplate`: the animal's runner template of bundle game.
  explicit AnimalEventSystem(const char* runnerTemplate) : runner_(runnerTemplate) {}
  iEventRunner* AnimalRunner() const { return runner_.Get(); }

  virtual void SetEffectTime(const engine::DateTime& t) = 0;
  virtual void SendWatch() const = 0;
  virtual void SendFinish() const = 0;

 private:
  EventRunner runner_;
};

// The offer; restarts the twin's countdown when it starts.
class AnimalStateAvailable : public CDStateAvailable {
 public:
  explicit AnimalStateAvailable(AnimalEventSystem* system);
  void StateStart() override;

 private:
  AnimalEventSystem* animal_;
};

// Queues the ad-reward popup.
class AnimalStateAsking : public CDStateAsking {
 public:
  explicit AnimalStateAsking(AnimalEventSystem* system) : CDStateAsking(system), animal_(system) {}
  void StateStart() override;

 private:
  AnimalEventSystem* animal_;
};

// The effect, with the animal on the track.
class AnimalStateActive : public CDStateActive {
 public:
  explicit AnimalStateActive(AnimalEventSystem* system) : CDStateActive(system), animal_(system) {}
  void StateStart() override;
  void StateEnd() override;

 private:
  AnimalEventSystem* animal_;
};

}  // namespace game
