// The timed-event machine shared by every event (profit doubling, turtle boosts, cat, unicorn)
// and its two subject/observer pairs. The event systems start resting (Unavailable); offering
// and running events arrives with the event screens.
#pragma once

#include <typeindex>
#include <vector>

#include "engine/core/clock.h"
#include "game/core/observer_list.h"

namespace game {

enum class eCoolDownStateNow : int { GCD = 0, Available = 1, Asking = 2, Unavailable = 3, Active = 4 };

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

class CoolDownSystem {
 public:
  virtual ~CoolDownSystem() = default;

  virtual void RegisterCD(ICoolDownObserver* o) { CoolDownObservers.Register(o); }
  virtual void UnRegisterCD(ICoolDownObserver* o) { CoolDownObservers.Unregister(o); }
  virtual void NotifyCDChange() {
    auto type = std::type_index(typeid(*this));
    CoolDownObservers.Notify([&](ICoolDownObserver* o) { o->OnCD(StateNow, type); });
  }
  virtual void RegisterActTime(IActiveTimeObserver* o) { ActiveTimeObservers.Register(o); }
  virtual void UnRegisterActTime(IActiveTimeObserver* o) { ActiveTimeObservers.Unregister(o); }
  virtual void NotifyActTimeChange(double second) {
    auto type = std::type_index(typeid(*this));
    ActiveTimeObservers.Notify([&](IActiveTimeObserver* o) { o->OnActTime(StateNow, second, type); });
  }
  virtual bool IsShow() const {
    return StateNow == eCoolDownStateNow::Available || StateNow == eCoolDownStateNow::Active;
  }
  virtual void Init() { SetState(eCoolDownStateNow::Unavailable); }
  virtual void SetState(eCoolDownStateNow state) {
    StateNow = state;
    NotifyCDChange();
  }
  virtual void UpdateCD() {}

  bool IsAct() const { return StateNow == eCoolDownStateNow::Active; }
  bool IsCD() const { return StateNow == eCoolDownStateNow::GCD; }

  eCoolDownStateNow StateNow = eCoolDownStateNow::Unavailable;

 protected:
  ObserverList<ICoolDownObserver> CoolDownObservers;
  ObserverList<IActiveTimeObserver> ActiveTimeObservers;
};

class CatSystem : public CoolDownSystem {};
class UnicornSystem : public CoolDownSystem {};
class Profit2XSystem : public CoolDownSystem {};
class Turtle2XSystem : public CoolDownSystem {};
class Turtle10XSystem : public CoolDownSystem {};
class Turtle50XSystem : public CoolDownSystem {};

class TurtleSystem : public CoolDownSystem {
 public:
  void Init() override {
    CoolDownSystem::Init();
    turtle2X.Init();
    turtle10X.Init();
    turtle50X.Init();
  }
  // The profit multiple of the running turtle boost (0 when none runs).
  int TurtleProfitMultiple() const {
    int m = 0;
    if (turtle2X.IsAct()) m += 2;
    if (turtle10X.IsAct()) m += 10;
    if (turtle50X.IsAct()) m += 50;
    return m;
  }
  Turtle2XSystem turtle2X;
  Turtle10XSystem turtle10X;
  Turtle50XSystem turtle50X;
};

}  // namespace game
