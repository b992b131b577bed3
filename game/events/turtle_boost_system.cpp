#include "game/events/turtle_boost_system.h"

#include <memory>

#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/save/player_data_system.h"
#include "game/services/analytics_system.h"

namespace game {

namespace {
const sValueData& Values() { return ResourceStation::LoadJson<ValueTable>().Common(); }
PlayerDataSystem* Pd() { return PlayerDataSystem::Instance(); }
}  // namespace

void TurtleBoostSystem::SetState(eCoolDownStateNow state) {
  if (IsAct()) {
    Install(std::make_shared<CDStateActive>(this));
    return;
  }
  switch (state) {
    case eCoolDownStateNow::GCD: Install(std::make_shared<CDStateGCD>(this)); break;
    case eCoolDownStateNow::Active: Install(std::make_shared<CDStateActive>(this)); break;
    case eCoolDownStateNow::Available:
    case eCoolDownStateNow::Asking:
    case eCoolDownStateNow::Unavailable:
      Install(std::make_shared<CDStateAvailable>(this, AVAILABLE_SECONDS, false));
      break;
  }
}

int TurtleBoostSystem::AddActTime() const { return ActTime(TurtleGiftNow); }

void TurtleBoostSystem::DoActive(eRewardStyle turtleGift) {
  TurtleGiftNow = turtleGift;
  SendWatch();
  AdsActCallBack();
}

void TurtleBoostSystem::AdsActCallBack() {
  CoolDownSystem::AdsActCallBack();
  SendFinish();
  if (IsAct()) {
    SetEffectTime(EffectTime().AddSeconds(AddActTime()));
    UpdateCD();
  } else {
    SetEffectTime(engine::Clock::Now().AddSeconds(AddActTime()));
    SetState(eCoolDownStateNow::Active);
  }
}

// ---- x2 ---------------------------------------------------------------------------------------

engine::DateTime Turtle2XSystem::EffectTime() const { return Pd()->GetTurtle2XEffectTime(); }
void Turtle2XSystem::SetEffectTime(const engine::DateTime& t) { Pd()->SetTurtle2XEffectTime(t); }
int Turtle2XSystem::ActTime(eRewardStyle gift) const {
  switch (gift) {
    case eRewardStyle::Turtle2X_1: return Values().Turtle2XActTime1;
    case eRewardStyle::Turtle2X_2: return Values().Turtle2XActTime2;
    case eRewardStyle::Turtle2X_3: return Values().Turtle2XActTime3;
    default: return 0;
  }
}
void Turtle2XSystem::SendWatch() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Turtle2X); }
void Turtle2XSystem::SendFinish() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Turtle2X); }

// ---- x10 --------------------------------------------------------------------------------------

engine::DateTime Turtle10XSystem::EffectTime() const { return Pd()->GetTurtle10XEffectTime(); }
void Turtle10XSystem::SetEffectTime(const engine::DateTime& t) { Pd()->SetTurtle10XEffectTime(t); }
int Turtle10XSystem::ActTime(eRewardStyle gift) const {
  switch (gift) {
    case eRewardStyle::Turtle10X_1: return Values().Turtle10XActTime1;
    case eRewardStyle::Turtle10X_2: return Values().Turtle10XActTime2;
    case eRewardStyle::Turtle10X_3: return Values().Turtle10XActTime3;
    default: return 0;
  }
}
void Turtle10XSystem::SendWatch() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Turtle10X); }
void Turtle10XSystem::SendFinish() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Turtle10X); }

// ---- x50 --------------------------------------------------------------------------------------

engine::DateTime Turtle50XSystem::EffectTime() const { return Pd()->GetTurtle50XEffectTime(); }
void Turtle50XSystem::SetEffectTime(const engine::DateTime& t) { Pd()->SetTurtle50XEffectTime(t); }
int Turtle50XSystem::ActTime(eRewardStyle gift) const {
  switch (gift) {
    case eRewardStyle::Turtle50X_1: return Values().Turtle50XActTime1;
    case eRewardStyle::Turtle50X_2: return Values().Turtle50XActTime2;
    case eRewardStyle::Turtle50X_3: return Values().Turtle50XActTime3;
    default: return 0;
  }
}
void Turtle50XSystem::SendWatch() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Turtle50X); }
void Turtle50XSystem::SendFinish() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Turtle50X); }

}  // namespace game
