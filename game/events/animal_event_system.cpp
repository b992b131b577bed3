/*
 * Picks the state object for a request and adds the animal's own work to the offered, asking and
 * active states. Popup answers and state timers come back through SetState, where the saved dates
 * outrank the request. An earned advert moves those dates first and only then asks for Active.
 */
#include "game/events/animal_event_system.h"

#include <any>
#include <functional>
#include <memory>

#include "game/audio/music_system.h"
#include "game/economy/play_record.h"

namespace game {

void AnimalEventSystem::SetState(eCoolDownStateNow state) {
  // Tested before IsCD() because a reward starts both the effect and the cooldown; the other order
  // would install GCD and keep the animal off the track.
  if (IsAct()) {
    Install(std::make_shared<AnimalStateActive>(this));
    return;
  }
  if (IsCD()) {
    Install(std::make_shared<CDStateGCD>(this));
    return;
  }
  switch (state) {
    case eCoolDownStateNow::GCD:
      Install(std::make_shared<CDStateGCD>(this));
      break;
    case eCoolDownStateNow::Available: {
      CoolDownSystem* twin = Twin();
      if (twin && twin->StateNow == eCoolDownStateNow::Available)
        Install(std::make_shared<CDStateUnavailableAfterTip>(this, eFeatureTip::UnlockDoge));
      else
        Install(std::make_shared<AnimalStateAvailable>(this));
      break;
    }
    case eCoolDownStateNow::Asking:
      Install(std::make_shared<AnimalStateAsking>(this));
      break;
    case eCoolDownStateNow::Unavailable:
      Install(std::make_shared<CDStateUnavailableAfterTip>(this, eFeatureTip::UnlockDoge));
      break;
    case eCoolDownStateNow::Active:
      Install(std::make_shared<AnimalStateActive>(this));
      break;
  }
}

void AnimalEventSystem::DoActive() {
  SendWatch();
  CoolDownSystem::DoActive();
}

void AnimalEventSystem::AdsActCallBack() {
  SendFinish();
  PlayRecord::BoostTaken(BoostName());
  CoolDownSystem::AdsActCallBack();
  // Must precede SetState: with an end date already past, IsAct() would be false and the fresh
  // cooldown would install GCD.
  SetEffectTime(engine::Clock::Now().AddSeconds(AddActTime()));
  SetState(eCoolDownStateNow::Active);
  MusicSystem::Instance()->PlaySound(SoundName::RewardAdOthers);
}

void AnimalEventSystem::SetRunner() {
  // Removed before the tests, so a call outside Active, or with 0.5 s left, leaves no runner
  // behind.
  runner_.Remove();
  if (StateNow != eCoolDownStateNow::Active) return;
  if (EffectTime().SecondsSince(engine::Clock::Now()) < 1) return;
  runner_.Put();
}

// ---- states -----------------------------------------------------------------------------------

AnimalStateAvailable::AnimalStateAvailable(AnimalEventSystem* system)
    : CDStateAvailable(system, system->AvailableTime()), animal_(system) {}

// If the countdown has already requested another state, the twin is left alone. Otherwise a
// resting twin draws a new rest of 30 to 60 s.
void AnimalStateAvailable::StateStart() {
  CDStateAvailable::StateStart();
  if (Superseded()) return;
  if (game::CoolDownSystem* twin = animal_->Twin()) twin->UpdateCD();
}

void AnimalStateAsking::StateStart() {
  AnimalEventSystem* a = animal_;
  std::function<void()> watch = a->Guarded([a] { a->DoActive(); });
  std::function<void()> decline = a->Guarded([a] { a->SetState(eCoolDownStateNow::Unavailable); });
  Offer({a->Gift(), watch, decline});
}

void AnimalStateActive::StateStart() {
  CDStateActive::StateStart();
  if (Superseded()) return;
  animal_->SetRunner();
}

void AnimalStateActive::StateEnd() {
  animal_->RemoveRunner();
  CDStateActive::StateEnd();
}

}  // namespace game
