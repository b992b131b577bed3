// CoolDownSystem: the timed-event machine shared by every event (profit doubling, the turtle and
// its three boosts, the cat, the unicorn). Each event walks through five states on timers:
//
//   Unavailable --rest ends--> Available --tap--> Asking --reward--> Active --ends--> Unavailable
//
// with Available -> Unavailable when the offer expires, Asking -> Unavailable on a decline, and
// any offered event -> GCD -> Unavailable around a reward (every earned reward starts the global
// cooldown shared by all events). Only dates are saved (the global cooldown's end and each
// event's effect end), so a running effect survives a restart; the state is rebuilt from them.
//
// Observers follow the events through two pairs:
//   ICoolDownObserver::OnCD(state, typeid of the system)        on every state change
//   IActiveTimeObserver::OnActTime(state, seconds, typeid ...)  every frame while offered/active
// and compare the type with the system they follow, e.g. type == typeid(CatSystem).
//
// Code that follows the events includes game/events/cool_down_system.h, which brings in every
// concrete system too.
#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "game/base/observer_list.h"
#include "game/events/cd_states.h"
#include "game/events/e_cool_down_state_now.h"

namespace game {

class ICoolDownObserver {
 public:
  virtual ~ICoolDownObserver() = default;
  virtual void OnCD(eCoolDownStateNow stateNow, std::type_index type) = 0;
};

class IActiveTimeObserver {
 public:
  virtual ~IActiveTimeObserver() = default;
  virtual void OnActTime(eCoolDownStateNow stateNow, double second, std::type_index type) = 0;
};

class ICoolDownSubject {
 public:
  virtual ~ICoolDownSubject() = default;
  virtual void RegisterCD(ICoolDownObserver* observer) = 0;
  virtual void UnRegisterCD(ICoolDownObserver* observer) = 0;
  virtual void NotifyCDChange() = 0;
};

class IActiveTimeSubject {
 public:
  virtual ~IActiveTimeSubject() = default;
  virtual void RegisterActTime(IActiveTimeObserver* observer) = 0;
  virtual void UnRegisterActTime(IActiveTimeObserver* observer) = 0;
  virtual void NotifyActTimeChange(double second) = 0;
};

class CoolDownSystem : public ICoolDownSubject, public IActiveTimeSubject {
 public:
  CoolDownSystem();
  ~CoolDownSystem() override;
  CoolDownSystem(const CoolDownSystem&) = delete;
  CoolDownSystem& operator=(const CoolDownSystem&) = delete;

  // ---- subjects ----
  void RegisterCD(ICoolDownObserver* o) override { CoolDownObservers.Register(o); }
  void UnRegisterCD(ICoolDownObserver* o) override { CoolDownObservers.Unregister(o); }
  void NotifyCDChange() override;
  void RegisterActTime(IActiveTimeObserver* o) override { ActiveTimeObservers.Register(o); }
  void UnRegisterActTime(IActiveTimeObserver* o) override { ActiveTimeObservers.Unregister(o); }
  void NotifyActTimeChange(double second) override;

  // Offered or running: StateNow is Available or Active.
  virtual bool IsShow() const;
  // The end of the effect (a saved date).
  virtual engine::DateTime EffectTime() const = 0;
  // Seconds of effect a reward grants.
  virtual int AddActTime() const = 0;
  // The longest the effect's end may lie ahead of now (see EventClock); 0 for an event with
  // no effect of its own.
  virtual double LongestEffectSeconds() const { return 0; }
  // Start-up: request Unavailable (each system turns that into what its saved dates say).
  virtual void Init();
  // Builds and installs the state this system decides on for the request.
  virtual void SetState(eCoolDownStateNow state) = 0;
  // The player took the offer: request Asking.
  virtual void DoAsk();
  // Asks for a rewarded advert; AdsActCallBack runs when (and only when) it was earned.
  virtual void DoActive();
  // The reward was earned: the global cooldown starts. Systems extend this with their effect.
  virtual void AdsActCallBack();
  // The advert ended without a reward: an event waiting in Asking goes back to rest.
  virtual void AdsNoRewardCallBack();
  // Recomputes the current state's countdown (after a pause).
  virtual void UpdateCD();

  // ---- what the rest of the game asks of every event (defaults: a plain event) ----
  // What this event adds to the profit multiple right now (profit boosts; 0 otherwise).
  virtual int ProfitMultipleNow() const { return 0; }
  // Whether the city's boost arch follows this event's effects.
  virtual bool ShowsArch() const { return true; }
  // The effects this event runs: itself, or its own boosts (the turtle).
  virtual void ForEachEffect(const std::function<void(CoolDownSystem&)>& fn) { fn(*this); }

  // The effect runs: now < EffectTime() no further ahead than LongestEffectSeconds().
  bool IsAct() const;
  // The global cooldown runs: now < EndTime() no further ahead than the cooldown's length.
  bool IsCD() const;
  // The global cooldown's end (shared by every event).
  static engine::DateTime EndTime();
  // Seconds of global cooldown a reward starts.
  static int AddCDTime();

  // Seconds left on the current state's countdown (0 when there is no state).
  double CDSecond() const;
  // Called by a state object when it is built: records the state and tells the observers when
  // it changed.
  void EnterState(eCoolDownStateNow state);
  // `fn` wrapped so that it does nothing once this system is gone (for adverts and popups,
  // which may answer after the scene has been torn down).
  std::function<void()> Guarded(std::function<void()> fn) const;

  eCoolDownStateNow StateNow = eCoolDownStateNow::Unavailable;
  game::CDStateContext CDStateContext;

 protected:
  // Installs a freshly built state object.
  void Install(std::shared_ptr<ICDState> state) { CDStateContext.SetState(std::move(state)); }

  ObserverList<ICoolDownObserver> CoolDownObservers;
  ObserverList<IActiveTimeObserver> ActiveTimeObservers;

 private:
  std::shared_ptr<bool> alive_;
};

}  // namespace game
