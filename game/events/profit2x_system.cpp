/*
 * Runs the profit-doubling offer from its button to the end of the effect, with the saved end date
 * deciding whether it runs. The first advert sets that date from now and a second one pushes it
 * further, after which isActiveTwice hides the offer. The Active state watches the global cooldown
 * meanwhile, so that observers learn when the extension becomes available.
 */
#include "game/events/profit2x_system.h"

#include <memory>

#include "game/audio/music_system.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/economy/play_record.h"
#include "game/events/event_clock.h"
#include "game/save/player_data_system.h"
#include "game/services/analytics_system.h"
#include "game/tutorial/tutorial_system.h"

namespace game {

namespace {
const sValueData& Values() { return ResourceStation::LoadJson<ValueTable>().Common(); }
}  // namespace

engine::DateTime Profit2XSystem::EffectTime() const {
  return PlayerDataSystem::Instance()->GetProfit2XEffectTime();
}

// The answer changes as soon as the effect starts, so it has to be read before the new end date is
// stored.
int Profit2XSystem::AddActTime() const {
  return IsAct() ? Values().Profit2XActTime2 : Values().Profit2XActTime1;
}

double Profit2XSystem::LongestEffectSeconds() const { return EventClock::LongestProfit2X(); }

bool Profit2XSystem::IsShow() const {
  if (IsCD()) return false;
  if (isActiveTwice && IsAct()) return false;
  return CoolDownSystem::IsShow();
}

void Profit2XSystem::Init() {
  // isActiveTwice starts false, so it is inferred here from the time left: 301 s counts as
  // extended, 300 s does not.
  if (EffectTime().SecondsSince(engine::Clock::Now()) > EXTENDED_AFTER_SECONDS)
    isActiveTwice = true;
  SetState(eCoolDownStateNow::Unavailable);
}

void Profit2XSystem::SetState(eCoolDownStateNow state) {
  // A running effect overrides whatever state is asked for, which is how Init's Unavailable
  // resumes a saved effect as Active.
  if (IsAct()) {
    Install(std::make_shared<Profit2XStateActive>(this));
    return;
  }
  switch (state) {
    case eCoolDownStateNow::GCD:
      Install(std::make_shared<CDStateGCD>(this));
      break;
    case eCoolDownStateNow::Unavailable:
      Install(std::make_shared<Profit2XStateUnavailable>(this));
      break;
    case eCoolDownStateNow::Active:
      Install(std::make_shared<Profit2XStateActive>(this));
      break;
    case eCoolDownStateNow::Available:
    case eCoolDownStateNow::Asking:
      Install(std::make_shared<CDStateAvailable>(this, AVAILABLE_SECONDS));
      break;
  }
}

void Profit2XSystem::DoActive() {
  // The button is hidden otherwise; a second extension is never granted.
  if (!IsShow()) return;
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Profit2X);
  CoolDownSystem::DoActive();
}

void Profit2XSystem::AdsActCallBack() {
  CoolDownSystem::AdsActCallBack();
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Profit2X);
  PlayRecord::BoostTaken("Profit2X");
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  if (!IsAct()) {
    // First activation.
    isActiveTwice = false;
    pd->SetProfit2XEffectTime(engine::Clock::Now().AddSeconds(AddActTime()));
    SetState(eCoolDownStateNow::Active);
  } else {
    // The extension, added to what is left.
    isActiveTwice = true;
    // Counts from the saved end, not from now: with 40 s left and an extension of 120 s, the
    // effect ends 160 s ahead.
    pd->SetProfit2XEffectTime(EffectTime().AddSeconds(AddActTime()));
    UpdateCD();
    // Sent after isActiveTwice is set, so observers that ask IsShow() again find the offer hidden.
    NotifyCDChange();
  }
  MusicSystem::Instance()->PlaySound(SoundName::RewardAdOthers);
}

// ---- states -----------------------------------------------------------------------------------

void Profit2XStateUnavailable::StateStart() { routine_.Start(RunCheck()); }

engine::Routine Profit2XStateUnavailable::RunCheck() {
  while (!TutorialSystem::Instance()->HadTip(eFeatureTip::UnlockDoge)) co_await engine::NextFrame{};
  // Waited even when the tip was already given, so the offer never follows in the frame of the
  // check.
  co_await engine::NextFrame{};
  // CoolDownSystem is the state's inherited pointer here, which is why the class itself is written
  // game::CoolDownSystem in this file's states.
  CoolDownSystem->SetState(eCoolDownStateNow::Available);
}

void Profit2XStateActive::StateStart() {
  CDStateActive::StateStart();
  // The base start may already have led to another state; a watch started then would belong to a
  // replaced one.
  if (Superseded()) return;
  follow_.Start(RunFollowGCD());
}

void Profit2XStateActive::StateEnd() {
  follow_.Stop();
  CDStateActive::StateEnd();
}

// Sleeps through the known rest of the cooldown, then checks once a frame. The end time is read
// again on each round because another reward can start a new cooldown.
engine::Routine Profit2XStateActive::RunFollowGCD() {
  for (;;) {
    GCDSecond = game::CoolDownSystem::EndTime().SecondsSince(engine::Clock::Now());
    if (GCDSecond > 0) {
      co_await engine::Seconds(GCDSecond, true);
    } else {
      co_await engine::NextFrame{};
    }
    // After the extension there is nothing left to offer, so the watch ends for good.
    if (profit_->IsActiveTwice()) co_return;
    const bool cd = profit_->IsCD();
    // isCD starts true, so a cooldown that is already over is reported at the first check; after
    // that only changes are reported.
    if (isCD != cd) {
      isCD = cd;
      profit_->NotifyCDChange();
    }
  }
}

}  // namespace game
