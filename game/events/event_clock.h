// How far ahead of now each saved end time of the timed events may lie. A reward sets an end
// at most its table length ahead (profit doubling: the first activation plus its one
// extension; a turtle boost: its three gift lengths together, the most stacked gifts may add
// up to), so an end further ahead was never bought: the clock was set back since it was saved,
// or the date holds the save's creation time. Such ends are cut to now, and an effect whose end
// lies beyond its bound is not active even before the cut.
#pragma once

#include "engine/core/clock.h"

namespace game {

class SceneData;

class EventClock {
 public:
  // Seconds, from the value table.
  static double LongestGlobalCD();
  static double LongestProfit2X();
  static double LongestCat();
  static double LongestUnicorn();
  // multiple: 2, 10 or 50; 0 for any other.
  static double LongestTurtle(int multiple);

  // now < end and end - now <= longestSeconds.
  static bool Runs(const engine::DateTime& end, const engine::DateTime& now, double longestSeconds);

  // Sets every end time of `scene` that lies further ahead of `now` than its bound to `now`,
  // logging each; returns how many were cut. Called at start-up and on each return from the
  // background, before the events read their dates.
  static int CutTimesPastBounds(SceneData& scene, const engine::DateTime& now);
};

}  // namespace game
