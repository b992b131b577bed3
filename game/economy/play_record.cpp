/*
 * Counts play into the current scene's saved statistics and pays gems for goals reached.
 * AddPlayTime drives the checks: PayReached rebuilds the achievements with List, which works out
 * progress from the scene and the tables, and pays the reached ones. Boosts go another way, paid
 * directly by BoostTaken. The saved list of paid IDs is what prevents a second payment, so the ID
 * strings must stay stable.
 */
#include "game/economy/play_record.h"

#include <algorithm>
#include <limits>

#include "game/base/common.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"

namespace game {

namespace {

// Play time not yet counted, always under a second between calls; it lives in memory only and is
// not saved.
double pendingSeconds = 0;

// Looked up on each call instead of kept, so the counters follow whichever scene is current.
PlayStats& Stats() { return PlayerDataSystem::Instance()->NowSceneData().Stats; }

std::vector<std::string>& Paid() {
  return PlayerDataSystem::Instance()->NowSceneData().Achievements;
}

bool IsPaid(const std::string& id) {
  const auto& paid = Paid();
  return std::find(paid.begin(), paid.end(), id) != paid.end();
}

void Bump(int& counter) {
  if (counter < std::numeric_limits<int>::max()) ++counter;
}

// The fallback also covers an empty text, and it is formatted as well: "Level {0}" with "20"
// becomes "Level 20".
std::string Title(const std::string& key, const char* fallback, const std::string& value = "") {
  std::string text;
  try {
    text = LocalizationTable::LocalizationText(key);
  } catch (const std::exception&) {
    // No text table (a test's own tables): the English title.
  }
  if (text.empty()) text = fallback;
  return Common::Format(text, {value});
}

// Pays one achievement (once).
bool Pay(const std::string& id, int gems) {
  if (IsPaid(id)) return false;
  // Marked as paid before the cash changes, so a check made during SetCash would already find the
  // ID.
  Paid().push_back(id);
  ValueSystem* values = ValueSystem::Instance();
  values->SetCash(values->Cash() + gems);
  return true;
}

}  // namespace

const std::vector<std::string>& PlayRecord::Boosts() {
  static const std::vector<std::string> boosts = {"Cat",      "Unicorn",   "Profit2X",
                                                  "Turtle2X", "Turtle10X", "Turtle50X"};
  return boosts;
}

void PlayRecord::AddPlayTime(double seconds) {
  // Written as a negation so that NaN is rejected along with zero and negative times.
  if (!(seconds > 0)) return;
  pendingSeconds += seconds;
  if (pendingSeconds < 1) return;
  const int whole = static_cast<int>(pendingSeconds);
  // The fraction is carried over: 0.4 and then 0.7 count one second and leave 0.1.
  pendingSeconds -= whole;
  PlayStats& stats = Stats();
  // Compares against the room left before adding, because the sum itself could overflow.
  stats.SecondsPlayed = stats.SecondsPlayed > std::numeric_limits<int>::max() - whole
                            ? std::numeric_limits<int>::max()
                            : stats.SecondsPlayed + whole;
  PayReached();
}

void PlayRecord::AdWatched() { Bump(Stats().AdsWatched); }

void PlayRecord::BoostTaken(const std::string& boost) {
  Bump(Stats().BoostsTaken);
  // The counter rises each time, but Pay gives gems only the first time. A name outside Boosts()
  // would be paid too, yet never appear in List.
  Pay("Boost_" + boost, BoostGems);
}

std::vector<Achievement> PlayRecord::List() {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  const SceneData& scene = pd->NowSceneData();
  std::vector<Achievement> list;
  auto add = [&](std::string id, std::string title, int gems, int progress, int goal) {
    // Read before the next line moves `id` away.
    const bool paid = IsPaid(id);
    list.push_back({std::move(id), std::move(title), gems, std::min(progress, goal), goal, paid});
  };
  const int houses = static_cast<int>(scene.HouseStates.size());
  // One house gives progress 0 and the second gives 1, so the house already there does not count.
  add("FirstHouse", Title("Ach_FirstHouse", "First house"), FirstHouseGems, houses - 1, 1);
  const int level = ValueSystem::Instance()->Level();
  // Level 25 lists 10, 20 and 30; level 30 lists up to 40. Lower steps stay in the list, so a step
  // skipped by a jump of several levels is still paid.
  for (int lv = 10; lv <= std::max(10, (level / 10 + 1) * 10); lv += 10)
    add("Level" + std::to_string(lv), Title("Ach_Level", "Level {0}", std::to_string(lv)),
        LevelGems, level, lv);
  for (const std::string& id : ResourceStation::LoadJson<CityTable>().GetListID()) {
    // City 1 has no achievement; the other IDs must be numeric for std::stoi.
    if (id == "1") continue;
    const int city = std::stoi(id);
    add("City" + id, Title("Ach_City", "City {0} opened", id), CityGems,
        scene.IsLockedCity(city) ? 0 : 1, 1);
  }
  const auto& doges = ResourceStation::LoadJson<DogTable>().GetListID();
  // Rows are cut from the table's order, four at a time, and a short last row needs only what it
  // has: 10 doges make goals of 4, 4 and 2. Reordering the table changes which doges a saved
  // "AlbumRow" ID stands for.
  for (size_t row = 0; row * 4 < doges.size(); ++row) {
    int owned = 0, size = 0;
    for (size_t i = row * 4; i < std::min(doges.size(), row * 4 + 4); ++i, ++size)
      if (scene.HasDoge(doges[i])) ++owned;
    const std::string n = std::to_string(row + 1);
    add("AlbumRow" + n, Title("Ach_AlbumRow", "Album row {0} full", n), AlbumRowGems, owned, size);
  }
  for (const std::string& boost : Boosts())
    add("Boost_" + boost, Title("Ach_FirstBoost", "First {0}", boost), BoostGems,
        IsPaid("Boost_" + boost) ? 1 : 0, 1);
  return list;
}

int PlayRecord::PayReached() {
  int gems = 0;
  // List returns its own copy, so Pay can extend the saved IDs during the loop.
  for (const Achievement& a : List()) {
    // Boosts are paid when taken; the list only reports them.
    if (a.paid || a.progress < a.goal || a.id.rfind("Boost_", 0) == 0) continue;
    if (Pay(a.id, a.gems)) gems += a.gems;
  }
  return gems;
}

}  // namespace game
