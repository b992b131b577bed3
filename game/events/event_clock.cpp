/*
 * Adds up, from the value table, how far ahead each timed effect may end, and tests end dates
 * against such limits. Runs judges a single date, while CutTimesPastBounds corrects a whole scene
 * in place. Both accept an end lying exactly on its bound.
 */
#include "game/events/event_clock.h"

#include <string>

#include "engine/core/log.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/save/player_data.h"

namespace game {
namespace {

const sValueData& Values() { return ResourceStation::LoadJson<ValueTable>().Common(); }

}  // namespace

double EventClock::LongestGlobalCD() {
  return ResourceStation::LoadJson<ValueTable>().GlobalCDTime();
}

double EventClock::LongestProfit2X() {
  return static_cast<double>(Values().Profit2XActTime1) + Values().Profit2XActTime2;
}

double EventClock::LongestCat() { return Values().CatActTime; }

double EventClock::LongestUnicorn() { return Values().UnicornActTime; }

// The cast on the first term makes the whole sum run in double, so three large int lengths cannot
// overflow.
double EventClock::LongestTurtle(int multiple) {
  const sValueData& v = Values();
  switch (multiple) {
    case 2:
      return static_cast<double>(v.Turtle2XActTime1) + v.Turtle2XActTime2 + v.Turtle2XActTime3;
    case 10:
      return static_cast<double>(v.Turtle10XActTime1) + v.Turtle10XActTime2 + v.Turtle10XActTime3;
    case 50:
      return static_cast<double>(v.Turtle50XActTime1) + v.Turtle50XActTime2 + v.Turtle50XActTime3;
    default:
      return 0;
  }
}

// An end equal to now is already over, and one beyond the bound does not count as running either.
bool EventClock::Runs(const engine::DateTime& end, const engine::DateTime& now,
                      double longestSeconds) {
  return now < end && end.SecondsSince(now) <= longestSeconds;
}

int EventClock::CutTimesPastBounds(SceneData& scene, const engine::DateTime& now) {
  struct Field {
    const char* name;
    engine::DateTime* end;
    double longest;
  } fields[] = {
      {"GlobalCDEndTime", &scene.GlobalCDEndTime, LongestGlobalCD()},
      {"SpeedUpEffectTime", &scene.SpeedUpEffectTime, LongestCat()},
      {"Profit2XEffectTime", &scene.Profit2XEffectTime, LongestProfit2X()},
      {"Profit4XEffectTime", &scene.Profit4XEffectTime, LongestUnicorn()},
      {"Turtle2XEffectTime", &scene.Turtle2XEffectTime, LongestTurtle(2)},
      {"Turtle10XEffectTime", &scene.Turtle10XEffectTime, LongestTurtle(10)},
      {"Turtle50XEffectTime", &scene.Turtle50XEffectTime, LongestTurtle(50)},
  };
  int cut = 0;
  for (const Field& f : fields) {
    // An end in the past gives a negative distance and is kept. With a bound of 600 s, an end 600
    // s ahead stays and one 900 s ahead is cut.
    if (f.end->SecondsSince(now) <= f.longest) continue;
    // Logged before the overwrite, while the rejected date can still be read.
    engine::Log::Info(std::string("Events: ") + f.name + " " + f.end->ToIso() + " lies " +
                      std::to_string(static_cast<long long>(f.end->SecondsSince(now))) +
                      " s ahead, more than any reward gives (the clock was set back); cut to now");
    *f.end = now;
    ++cut;
  }
  return cut;
}

}  // namespace game
