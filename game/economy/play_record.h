// PlayRecord: what the statistics count and the achievements that pay gems (the second
// currency, cash). Counted into the saved game's statistics from the first build that keeps
// them; an achievement's gems are paid once, and its ID is kept so they are never paid again.
#pragma once

#include <string>
#include <vector>

namespace game {

struct Achievement {
  std::string id;     // "FirstHouse", "Level10", "City2", "AlbumRow1", "Boost_Cat", ...
  std::string title;  // localised
  int gems = 0;
  int progress = 0;  // of goal
  int goal = 1;
  bool paid = false;
};

class PlayRecord {
 public:
  // Gems of each kind of achievement.
  static constexpr int FirstHouseGems = 5;
  static constexpr int LevelGems = 10;  // every 10th level
  static constexpr int CityGems = 20;
  static constexpr int AlbumRowGems = 5;  // a full row of four doges in the album
  static constexpr int BoostGems = 5;     // the first time each boost is taken
  // The boosts with a first-time achievement.
  static const std::vector<std::string>& Boosts();

  // Play time: whole seconds go to the statistics; once a second the achievements are checked.
  static void AddPlayTime(double seconds);
  static void AdWatched();
  // A boost (one of Boosts()) was granted.
  static void BoostTaken(const std::string& boost);

  // Every achievement with its progress, in a fixed order (levels up to the next 10th).
  static std::vector<Achievement> List();
  // Pays the gems of every reached achievement not paid yet; returns the gems paid.
  static int PayReached();
};

}  // namespace game
