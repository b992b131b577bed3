// The state objects of the timed-event machine and the context that holds the current one.
// A state object is built anew on every transition: building it records the state on its
// system (and tells the observers when that changed), installing it ends the old state and
// starts the new one. The timed states run their countdown as routines that they own; ending
// or destroying a state disposes them.
//
//   Unavailable  rests a random 30-60 s, then requests Available
//   Available    counts its availability time down (reporting it every frame); leaves for GCD
//                when the global cooldown runs, for Unavailable when it runs out
//   Asking       queues its offer and waits for the player's answer; an offer the popup
//                queue dropped or did not show within OFFER_WINDOW requests Unavailable
//   Active       counts down to the effect's end (reporting it every frame), then Unavailable
//   GCD          waits for the global cooldown's end, then requests Unavailable
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "game/base/e_feature_tip.h"
#include "game/events/e_cool_down_state_now.h"

namespace game {

class CoolDownSystem;

// A routine owned by a state: disposed by Stop() and when the slot is destroyed.
class StateRoutine {
 public:
  StateRoutine() = default;
  ~StateRoutine() { Stop(); }
  StateRoutine(const StateRoutine&) = delete;
  StateRoutine& operator=(const StateRoutine&) = delete;
  void Start(engine::Routine routine);
  void Stop() { handle_.Dispose(); }
  bool IsRunning() const { return handle_.IsRunning(); }

 private:
  engine::Handle handle_;
};

class ICDState {
 public:
  // Records `state` on the system (observers hear of a change at once).
  ICDState(game::CoolDownSystem* system, eCoolDownStateNow state);
  virtual ~ICDState() = default;
  ICDState(const ICDState&) = delete;
  ICDState& operator=(const ICDState&) = delete;

  virtual void StateStart() = 0;
  virtual void StateEnd() = 0;
  // The countdown this state starts from.
  virtual double CDSecondMath() { return 0; }
  void UpdateCD() { CDSecond = CDSecondMath(); }

  eCoolDownStateNow State() const { return state_; }

  game::CoolDownSystem* CoolDownSystem;
  double CDSecond = 0;

 protected:
  // This state is no longer (or will not stay) the system's current one: a transition was
  // requested while it was starting or it has been replaced.
  bool Superseded() const;
  // Seconds of the frame just run (real play time; a pause in the background does not count).
  static double FrameSeconds();

 private:
  eCoolDownStateNow state_;
};

class CDStateContext {
 public:
  std::shared_ptr<ICDState> CDState;

  // Ends the current state, makes `state` current and starts it. A transition requested while
  // one is under way (a routine that finishes at once, say) runs when the first has finished.
  void SetState(std::shared_ptr<ICDState> state);
  void UpdateCD() {
    if (auto s = CDState) s->UpdateCD();
  }
  bool HasPending() const { return static_cast<bool>(pending_); }
  // Transitions one SetState may chain (each requested while the previous one started).
  static constexpr int MAX_CHAINED = 16;
  // Drops the current state without ending it (the owner is going away).
  void Clear() {
    pending_.reset();
    CDState.reset();
  }

 private:
  bool busy_ = false;
  std::shared_ptr<ICDState> pending_;
};

// A state whose timer runs as a routine it owns: started with the state, disposed when it ends.
class CDTimedState : public ICDState {
 public:
  using ICDState::ICDState;
  void StateStart() override;
  void StateEnd() override;

 protected:
  // The state's timer.
  virtual engine::Routine Run() = 0;
  // Counts CDSecond down frame by frame from CDSecondMath(), reporting it every frame when
  // `report`, and requests `then` once it has run out; with `leaveForGCD` a running global
  // cooldown requests GCD instead.
  engine::Routine CountDown(eCoolDownStateNow then, bool report, bool leaveForGCD);
  StateRoutine routine;
};

class CDStateUnavailable : public CDTimedState {
 public:
  explicit CDStateUnavailable(game::CoolDownSystem* system)
      : CDTimedState(system, eCoolDownStateNow::Unavailable) {}
  // A uniform random rest in [30, 60] seconds.
  double CDSecondMath() override;

  static constexpr float REST_MIN = 30.f;
  static constexpr float REST_MAX = 60.f;

 protected:
  engine::Routine Run() override;
};

// The rest that waits for a tutorial tip: until `tip` is done the countdown is held at
// HOLD_SECONDS on every frame; once it is, a fresh random rest is drawn.
class CDStateUnavailableAfterTip : public CDStateUnavailable {
 public:
  CDStateUnavailableAfterTip(game::CoolDownSystem* system, eFeatureTip tip)
      : CDStateUnavailable(system), tip_(tip) {}
  void StateStart() override;
  void StateEnd() override;

  static constexpr double HOLD_SECONDS = 60;

 private:
  engine::Routine RunCheck();
  StateRoutine check_;
  eFeatureTip tip_;
};

class CDStateAvailable : public CDTimedState {
 public:
  explicit CDStateAvailable(game::CoolDownSystem* system, double availableSeconds = 0,
                            bool reportTime = true)
      : CDTimedState(system, eCoolDownStateNow::Available),
        availableSeconds_(availableSeconds),
        reportTime_(reportTime) {}
  double CDSecondMath() override { return availableSeconds_; }

 protected:
  engine::Routine Run() override;

 private:
  double availableSeconds_;
  bool reportTime_;
};

class CDStateAsking : public ICDState {
 public:
  explicit CDStateAsking(game::CoolDownSystem* system)
      : ICDState(system, eCoolDownStateNow::Asking) {}
  void StateStart() override {}
  void StateEnd() override { watch_.Stop(); }

  // Seconds a queued offer may wait for the popup queue before the event gives up on it.
  static constexpr double OFFER_WINDOW = 30;

 protected:
  // Queues the ad-reward popup with these PopShow parameters and follows it: an offer that the
  // queue drops (it keeps one a kind), that leaves the queue without showing or that does not
  // show within OFFER_WINDOW seconds (withdrawn then) sends the event back to rest, as a
  // decline does. Once shown, the player's answer decides.
  void Offer(std::vector<std::any> parameters);

 private:
  engine::Routine RunWatch();
  StateRoutine watch_;
};

class CDStateActive : public CDTimedState {
 public:
  explicit CDStateActive(game::CoolDownSystem* system)
      : CDTimedState(system, eCoolDownStateNow::Active) {}
  // Seconds from now to the effect's end.
  double CDSecondMath() override;

 protected:
  engine::Routine Run() override;
};

class CDStateGCD : public CDTimedState {
 public:
  explicit CDStateGCD(game::CoolDownSystem* system)
      : CDTimedState(system, eCoolDownStateNow::GCD) {}
  // Seconds from now to the global cooldown's end.
  double CDSecondMath() override;

 protected:
  // Waits for the global cooldown's end, then requests Unavailable.
  engine::Routine Run() override;
};

}  // namespace game
