/*
 * Supplies the cat's saved end date, durations, twin and analytics to the shared animal logic,
 * which calls these methods. It keeps no state itself: the end date lives in the player data.
 */
#include "game/events/cat_system.h"

#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/events/cool_down_system.h"
#include "game/events/event_clock.h"
#include "game/events/timed_events.h"
#include "game/save/player_data_system.h"
#include "game/services/analytics_system.h"

namespace game {

namespace {
const sValueData& Values() { return ResourceStation::LoadJson<ValueTable>().Common(); }
}  // namespace

engine::DateTime CatSystem::EffectTime() const {
  return PlayerDataSystem::Instance()->GetSpeedUpEffectTime();
}

void CatSystem::SetEffectTime(const engine::DateTime& t) {
  PlayerDataSystem::Instance()->SetSpeedUpEffectTime(t);
}

// Counted from the moment of the reward; time left from an earlier effect is not added.
int CatSystem::AddActTime() const { return Values().CatActTime; }

// IsAct() ignores an end further ahead than this, so it must not be shorter than AddActTime().
double CatSystem::LongestEffectSeconds() const { return EventClock::LongestCat(); }

int CatSystem::AvailableTime() const { return Values().CatAvailableTime; }

CoolDownSystem* CatSystem::Twin() const { return TimedEvents::Unicorn(); }

void CatSystem::SendWatch() const { AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Cat); }

void CatSystem::SendFinish() const {
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Cat);
}

}  // namespace game
