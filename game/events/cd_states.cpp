/*
 * Runs the transitions between event states and the timers inside them. A timer that runs out asks
 * the system for the next state; the system builds one and hands it to the context, which ends the
 * old state before starting the new. Requests made during a transition wait in a single pending
 * slot. Since a transition can free the state whose routine asked for it, routines return right
 * after SetState.
 */
#include "game/events/cd_states.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "game/events/cool_down_core.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"

namespace game {

const char* ToString(eCoolDownStateNow state) {
  switch (state) {
    case eCoolDownStateNow::GCD:
      return "GCD";
    case eCoolDownStateNow::Available:
      return "Available";
    case eCoolDownStateNow::Asking:
      return "Asking";
    case eCoolDownStateNow::Unavailable:
      return "Unavailable";
    case eCoolDownStateNow::Active:
      return "Active";
  }
  return "?";
}

void StateRoutine::Start(engine::Routine routine) {
  handle_.Dispose();
  handle_ = engine::Routines::Start(std::move(routine));
}

// ---- ICDState / CDStateContext ----------------------------------------------------------------

ICDState::ICDState(game::CoolDownSystem* system, eCoolDownStateNow state)
    : CoolDownSystem(system), state_(state) {
  // Runs before the old state's StateEnd(), so StateNow already names the new state while
  // CDSecond() still reads the old countdown.
  system->EnterState(state);
}

bool ICDState::Superseded() const {
  const CDStateContext& c = CoolDownSystem->CDStateContext;
  return c.HasPending() || c.CDState.get() != this;
}

double ICDState::FrameSeconds() { return engine::Time::UnscaledDeltaTime(); }

void CDStateContext::SetState(std::shared_ptr<ICDState> state) {
  if (busy_) {
    // One slot only: a later request replaces an earlier one still waiting.
    pending_ = std::move(state);
    return;
  }
  busy_ = true;
  int steps = 0;
  while (state) {
    // With a limit of 16, the 16th state is started and stays current; a 17th is dropped.
    if (++steps > MAX_CHAINED) {
      // A state that always asks for another at once would spin here for ever.
      engine::Log::Error(
          fmt::format("CDStateContext: more than {} transitions at once, stopped at {}",
                      MAX_CHAINED, ToString(state->State())));
      pending_.reset();
      break;
    }
    // Both stay alive until their calls return, whatever those calls request.
    std::shared_ptr<ICDState> old = CDState;
    if (old) old->StateEnd();
    CDState = state;
    state->StateStart();
    // Moving empties the slot, so the loop ends unless StateEnd or StateStart requested another
    // state.
    state = std::move(pending_);
  }
  busy_ = false;
}

// ---- timed states -----------------------------------------------------------------------------

void CDTimedState::StateStart() { routine.Start(Run()); }

void CDTimedState::StateEnd() { routine.Stop(); }

engine::Routine CDTimedState::CountDown(eCoolDownStateNow then, bool report, bool leaveForGCD) {
  // CDSecond is a member, so an UpdateCD() from outside shifts a countdown already under way. It
  // is tested before it is reduced: 0.02 s with frames of 0.016 s reports 0.004, then -0.012, and
  // requests the next state one frame later. Observers can therefore receive a slightly negative
  // value.
  UpdateCD();
  for (;;) {
    if (CDSecond <= 0) {
      CoolDownSystem->SetState(then);
      co_return;
    }
    if (leaveForGCD && CoolDownSystem->IsCD()) {
      CoolDownSystem->SetState(eCoolDownStateNow::GCD);
      co_return;
    }
    CDSecond -= FrameSeconds();
    if (report) CoolDownSystem->NotifyActTimeChange(CDSecond);
    co_await engine::NextFrame{};
  }
}

// ---- Unavailable ------------------------------------------------------------------------------

double CDStateUnavailable::CDSecondMath() { return engine::Random::Range(REST_MIN, REST_MAX); }

engine::Routine CDStateUnavailable::Run() {
  return CountDown(eCoolDownStateNow::Available, /*report=*/false, /*leaveForGCD=*/false);
}

void CDStateUnavailableAfterTip::StateStart() {
  CDStateUnavailable::StateStart();
  if (Superseded()) return;
  check_.Start(RunCheck());
}

void CDStateUnavailableAfterTip::StateEnd() {
  check_.Stop();
  CDStateUnavailable::StateEnd();
}

engine::Routine CDStateUnavailableAfterTip::RunCheck() {
  for (;;) {
    if (TutorialSystem::Instance()->HadTip(tip_)) {
      UpdateCD();
      co_return;
    }
    // Refilled every frame so the base countdown, which keeps running beside this routine, cannot
    // run out before the tip.
    CDSecond = HOLD_SECONDS;
    co_await engine::NextFrame{};
  }
}

// ---- Available --------------------------------------------------------------------------------

engine::Routine CDStateAvailable::Run() {
  // A reward earned by another event starts the shared cooldown, which ends this offer early.
  return CountDown(eCoolDownStateNow::Unavailable, reportTime_, /*leaveForGCD=*/true);
}

// ---- Asking -----------------------------------------------------------------------------------

void CDStateAsking::Offer(std::vector<std::any> parameters) {
  UIStation* station = UIStation::Instance();
  if (!station || !station->Queue(eUI::AdsReward, std::move(parameters))) {
    // Called from StateStart, this request stays pending until the start has returned.
    CoolDownSystem->SetState(eCoolDownStateNow::Unavailable);
    return;
  }
  watch_.Start(RunWatch());
}

engine::Routine CDStateAsking::RunWatch() {
  double waited = 0;
  for (;;) {
    // The queue keeps one offer a kind, so the offer on screen is this one.
    if (UIStation::IsOpen(eUI::AdsReward)) co_return;
    UIStation* station = UIStation::Instance();
    const bool waiting = station && station->IsLiningUp(eUI::AdsReward);
    // Neither open nor queued means the offer was dropped. A wait of 29.99 s plus a 0.016 s frame
    // passes the 30 s window and gives up too.
    if (!waiting || waited >= OFFER_WINDOW) {
      // Withdrawn first, so the popup cannot appear once the event is resting.
      if (waiting) station->RemoveAction(eUI::AdsReward);
      CoolDownSystem->SetState(eCoolDownStateNow::Unavailable);
      co_return;
    }
    co_await engine::NextFrame{};
    waited += FrameSeconds();
  }
}

// ---- Active -----------------------------------------------------------------------------------

double CDStateActive::CDSecondMath() {
  // Taken from the saved date, so UpdateCD() after a pause catches up with time the frame
  // countdown missed.
  return CoolDownSystem->EffectTime().SecondsSince(engine::Clock::Now());
}

engine::Routine CDStateActive::Run() {
  // The event's own reward started the cooldown, so leaving for GCD would cut the effect's
  // countdown short at once.
  return CountDown(eCoolDownStateNow::Unavailable, /*report=*/true, /*leaveForGCD=*/false);
}

// ---- GCD --------------------------------------------------------------------------------------

double CDStateGCD::CDSecondMath() {
  return game::CoolDownSystem::EndTime().SecondsSince(engine::Clock::Now());
}

engine::Routine CDStateGCD::Run() {
  UpdateCD();
  // Zero or less waits for the next frame.
  if (CDSecond > 0) {
    // The wait is fixed here; a later UpdateCD() changes CDSecond but not the wait.
    co_await engine::Seconds(CDSecond, true);
  } else {
    co_await engine::NextFrame{};
  }
  // If the cooldown was prolonged meanwhile, a system that checks IsCD() installs GCD again for
  // the remainder.
  CoolDownSystem->SetState(eCoolDownStateNow::Unavailable);
}

}  // namespace game
