#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/events/cool_down_core.h"
#include "game/events/event_clock.h"
#include "game/save/player_data_system.h"
#include "game/services/ads_system.h"

namespace game {

CoolDownSystem::CoolDownSystem() : alive_(std::make_shared<bool>(true)) {}

CoolDownSystem::~CoolDownSystem() {
  *alive_ = false;
  // The state's routines stop with it; its end actions (runners off the track) are not run: the
  // scene they belong to is going away too.
  CDStateContext.Clear();
}

void CoolDownSystem::NotifyCDChange() {
  const auto type = std::type_index(typeid(*this));
  const eCoolDownStateNow state = StateNow;
  CoolDownObservers.Notify([&](ICoolDownObserver* o) { o->OnCD(state, type); });
}

void CoolDownSystem::NotifyActTimeChange(double second) {
  const auto type = std::type_index(typeid(*this));
  const eCoolDownStateNow state = StateNow;
  ActiveTimeObservers.Notify([&](IActiveTimeObserver* o) { o->OnActTime(state, second, type); });
}

bool CoolDownSystem::IsShow() const {
  return StateNow == eCoolDownStateNow::Available || StateNow == eCoolDownStateNow::Active;
}

void CoolDownSystem::Init() { SetState(eCoolDownStateNow::Unavailable); }

void CoolDownSystem::DoAsk() { SetState(eCoolDownStateNow::Asking); }

void CoolDownSystem::DoActive() {
  AdsSystem* ads = AdsSystem::Instance();
  if (ads->IsShowRewardVideo) {
    // Another advert is under way; this request would never be answered.
    AdsNoRewardCallBack();
    return;
  }
  AdsRewardVideoCallBack callBack(Guarded([this] { AdsActCallBack(); }));
  callBack.NoRewardEvent = Guarded([this] { AdsNoRewardCallBack(); });
  ads->ShowRewardVideo(std::move(callBack));
}

void CoolDownSystem::AdsActCallBack() {
  PlayerDataSystem::Instance()->SetGlobalCDEndTime(engine::Clock::Now().AddSeconds(AddCDTime()));
}

void CoolDownSystem::AdsNoRewardCallBack() {
  if (StateNow == eCoolDownStateNow::Asking) SetState(eCoolDownStateNow::Unavailable);
}

void CoolDownSystem::UpdateCD() { CDStateContext.UpdateCD(); }

// Both strictly before the end: at the end instant the effect (or cooldown) is over, so a state
// whose countdown has reached zero is never rebuilt as the same state within that instant, and a
// new game (whose dates are its creation time) starts with nothing running.
// An end further ahead than any reward gives was never bought (a clock set back): not running.
bool CoolDownSystem::IsAct() const {
  return EventClock::Runs(EffectTime(), engine::Clock::Now(), LongestEffectSeconds());
}

bool CoolDownSystem::IsCD() const {
  return EventClock::Runs(EndTime(), engine::Clock::Now(), EventClock::LongestGlobalCD());
}

engine::DateTime CoolDownSystem::EndTime() {
  return PlayerDataSystem::Instance()->GetGlobalCDEndTime();
}

int CoolDownSystem::AddCDTime() { return ResourceStation::LoadJson<ValueTable>().GlobalCDTime(); }

double CoolDownSystem::CDSecond() const {
  return CDStateContext.CDState ? CDStateContext.CDState->CDSecond : 0;
}

void CoolDownSystem::EnterState(eCoolDownStateNow state) {
  if (StateNow == state) return;
  StateNow = state;
  NotifyCDChange();
}

std::function<void()> CoolDownSystem::Guarded(std::function<void()> fn) const {
  std::weak_ptr<bool> alive = alive_;
  return [alive, fn = std::move(fn)] {
    auto a = alive.lock();
    if (a && *a && fn) fn();
  };
}

}  // namespace game
