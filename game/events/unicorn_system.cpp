/*
 * Gives the shared animal event the unicorn's particulars: its effect time, its durations, its
 * twin event and the analytics sent around its advert. The class adds no fields of its own: the
 * effect time is read from and written to the player data, and the settings come from the common
 * value table.
 */
#include "game/events/unicorn_system.h"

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

engine::DateTime UnicornSystem::EffectTime() const {
  return PlayerDataSystem::Instance()->GetProfit4XEffectTime();
}

void UnicornSystem::SetEffectTime(const engine::DateTime& t) {
  PlayerDataSystem::Instance()->SetProfit4XEffectTime(t);
}

int UnicornSystem::AddActTime() const { return Values().UnicornActTime; }

double UnicornSystem::LongestEffectSeconds() const { return EventClock::LongestUnicorn(); }

int UnicornSystem::AvailableTime() const { return Values().UnicornAvailableTime; }

// The cat event is looked up anew at each call, so no pointer is kept here.
CoolDownSystem* UnicornSystem::Twin() const { return TimedEvents::Cat(); }

void UnicornSystem::SendWatch() const {
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Unicorn);
}

void UnicornSystem::SendFinish() const {
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Unicorn);
}

}  // namespace game
