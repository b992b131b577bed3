/*
 * Answers from the loaded tables at each call and stores no counts of its own.
 */
#include "game/data/content_counts.h"

#include "game/base/world_layout.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/resource_station.h"

namespace game {

int ContentCounts::Cities() {
  return static_cast<int>(ResourceStation::LoadJson<CityTable>().Count());
}

std::vector<std::string> ContentCounts::HousesOfCity(int cityID) {
  return ResourceStation::LoadJson<CHDIndexTable>().Houses(cityID);
}

// Doges come grouped by house: rows a (house X), b (house Y), c (house X) give a, c, b.
std::vector<std::string> ContentCounts::DogesOfCity(int cityID) {
  const CHDIndexTable& index = ResourceStation::LoadJson<CHDIndexTable>();
  std::vector<std::string> ids;
  for (const std::string& house : index.Houses(cityID))
    for (const std::string& doge : index.Doges(house)) ids.push_back(doge);
  return ids;
}

// City IDs run from 1, so the count doubles as the last city's ID.
float ContentCounts::LastCityPosY() { return CityPosY(Cities()); }

}  // namespace game
