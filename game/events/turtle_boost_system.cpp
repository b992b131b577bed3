/*
 * Holds the three turtle boosts as one piece of logic driven by three constant tables. Each table
 * names the saved date, gifts, durations and analytics calls of its size, and the system reaches
 * them through member pointers. A gift arrives through DoActive, which goes straight on to
 * AdsActCallBack; there the saved end date is set or lengthened.
 */
#include "game/events/turtle_boost_system.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/economy/play_record.h"
#include "game/events/event_clock.h"
#include "game/save/player_data_system.h"
#include "game/services/analytics_system.h"

namespace game {

// One boost's table. gifts[i] and actTimes[i] belong together, so both arrays must keep the same
// order.
struct TurtleBoost {
  int multiple;
  // The boost's end date as saved.
  engine::DateTime (PlayerDataSystem::*effectTime)();
  void (PlayerDataSystem::*setEffectTime)(const engine::DateTime&);
  // The three gifts of this size and their durations in the value table.
  eRewardStyle gifts[3];
  int sValueData::*actTimes[3];
  void (*watch)();
  void (*finish)();
};

namespace {

const sValueData& Values() { return ResourceStation::LoadJson<ValueTable>().Common(); }
PlayerDataSystem* Pd() { return PlayerDataSystem::Instance(); }

// The systems keep a reference to their table, so it must outlive them; at namespace scope it
// lasts as long as the program.
constexpr TurtleBoost kTurtle2X{
    2,
    &PlayerDataSystem::GetTurtle2XEffectTime,
    &PlayerDataSystem::SetTurtle2XEffectTime,
    {eRewardStyle::Turtle2X_1, eRewardStyle::Turtle2X_2, eRewardStyle::Turtle2X_3},
    {&sValueData::Turtle2XActTime1, &sValueData::Turtle2XActTime2, &sValueData::Turtle2XActTime3},
    &AnalyticsSystem::WatchAds_Turtle2X,
    &AnalyticsSystem::FinishAds_Turtle2X};

constexpr TurtleBoost kTurtle10X{
    10,
    &PlayerDataSystem::GetTurtle10XEffectTime,
    &PlayerDataSystem::SetTurtle10XEffectTime,
    {eRewardStyle::Turtle10X_1, eRewardStyle::Turtle10X_2, eRewardStyle::Turtle10X_3},
    {&sValueData::Turtle10XActTime1, &sValueData::Turtle10XActTime2,
     &sValueData::Turtle10XActTime3},
    &AnalyticsSystem::WatchAds_Turtle10X,
    &AnalyticsSystem::FinishAds_Turtle10X};

constexpr TurtleBoost kTurtle50X{
    50,
    &PlayerDataSystem::GetTurtle50XEffectTime,
    &PlayerDataSystem::SetTurtle50XEffectTime,
    {eRewardStyle::Turtle50X_1, eRewardStyle::Turtle50X_2, eRewardStyle::Turtle50X_3},
    {&sValueData::Turtle50XActTime1, &sValueData::Turtle50XActTime2,
     &sValueData::Turtle50XActTime3},
    &AnalyticsSystem::WatchAds_Turtle50X,
    &AnalyticsSystem::FinishAds_Turtle50X};

}  // namespace

Turtle2XSystem::Turtle2XSystem() : TurtleBoostSystem(kTurtle2X) {}
Turtle10XSystem::Turtle10XSystem() : TurtleBoostSystem(kTurtle10X) {}
Turtle50XSystem::Turtle50XSystem() : TurtleBoostSystem(kTurtle50X) {}

engine::DateTime TurtleBoostSystem::EffectTime() const { return (Pd()->*boost_.effectTime)(); }

void TurtleBoostSystem::SetEffectTime(const engine::DateTime& t) {
  (Pd()->*boost_.setEffectTime)(t);
}

int TurtleBoostSystem::Multiple() const { return boost_.multiple; }

// The search returns the array's end when the gift is of another size.
bool TurtleBoostSystem::Gives(eRewardStyle gift) const {
  return std::ranges::find(boost_.gifts, gift) != std::end(boost_.gifts);
}

int TurtleBoostSystem::ActTime(eRewardStyle gift) const {
  for (int i = 0; i < 3; ++i)
    if (gift == boost_.gifts[i]) return Values().*boost_.actTimes[i];
  return 0;
}

void TurtleBoostSystem::SetState(eCoolDownStateNow state) {
  // While the boost runs, any request leads to Active, so a global cooldown cannot interrupt it.
  if (IsAct()) {
    Install(std::make_shared<CDStateActive>(this));
    return;
  }
  switch (state) {
    case eCoolDownStateNow::GCD:
      Install(std::make_shared<CDStateGCD>(this));
      break;
    case eCoolDownStateNow::Active:
      Install(std::make_shared<CDStateActive>(this));
      break;
    case eCoolDownStateNow::Available:
    // The boosts have no popup or waiting condition of their own, so these three requests all end
    // in the same idle state.
    case eCoolDownStateNow::Asking:
    case eCoolDownStateNow::Unavailable:
      Install(std::make_shared<CDStateAvailable>(this, AVAILABLE_SECONDS, false));
      break;
  }
}

int TurtleBoostSystem::AddActTime() const { return ActTime(TurtleGiftNow); }

double TurtleBoostSystem::LongestEffectSeconds() const {
  return EventClock::LongestTurtle(Multiple());
}

void TurtleBoostSystem::DoActive(eRewardStyle turtleGift) {
  // Must come before AdsActCallBack, because AddActTime looks up the duration of TurtleGiftNow.
  TurtleGiftNow = turtleGift;
  AnalyticsSystem::SendAnalytics(boost_.watch);
  AdsActCallBack();
}

void TurtleBoostSystem::AdsActCallBack() {
  CoolDownSystem::AdsActCallBack();
  AnalyticsSystem::SendAnalytics(boost_.finish);
  PlayRecord::BoostTaken("Turtle" + std::to_string(Multiple()) + "X");
  if (IsAct()) {
    // Stacked gifts add up to the bound a saved end is checked against, no further.
    const engine::DateTime limit = engine::Clock::Now().AddSeconds(LongestEffectSeconds());
    // With gift lengths of 60, 120 and 180 s the limit is 360 s: 300 s left plus 180 s would be
    // 480 s and is held at 360 s. An end past the bound would be cut to now by EventClock, losing
    // the whole boost.
    SetEffectTime(std::min(EffectTime().AddSeconds(AddActTime()), limit));
    // The state is already Active and only its end has moved, so the countdown is refreshed
    // without installing a new state.
    UpdateCD();
  } else {
    // Starts from now, since the saved end may lie long in the past. The date is stored first, so
    // SetState already sees the boost running.
    SetEffectTime(engine::Clock::Now().AddSeconds(AddActTime()));
    SetState(eCoolDownStateNow::Active);
  }
}

}  // namespace game
