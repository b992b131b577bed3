/*
 * Answers questions about known ids, house contents and upgrade limits from the design tables.
 * Each call asks ResourceStation for its table and keeps nothing here, so the object has no state
 * of its own, and an error raised while loading a table reaches the caller.
 */
#include "game/save/content_index.h"

#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/house_table.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"

namespace game {

std::vector<std::string> TableContentIndex::Doges(const std::string& houseID) const {
  return ResourceStation::LoadJson<CHDIndexTable>().Doges(houseID);
}

std::string TableContentIndex::HouseID(const std::string& dogeID) const {
  return ResourceStation::LoadJson<CHDIndexTable>().HouseID(dogeID);
}

bool TableContentIndex::KnowsCity(int cityID) const {
  return ResourceStation::LoadJson<CityTable>().ContainsKey(std::to_string(cityID));
}

// A house counts as known when either table has it, so an id listed in just one of them is still
// accepted.
bool TableContentIndex::KnowsHouse(const std::string& houseID) const {
  return ResourceStation::LoadJson<HouseTable>().ContainsKey(houseID) ||
         ResourceStation::LoadJson<CHDIndexTable>().hdPairs.count(houseID) != 0;
}

bool TableContentIndex::KnowsDoge(const std::string& dogeID) const {
  return ResourceStation::LoadJson<CHDIndexTable>().ContainsKey(dogeID) ||
         ResourceStation::LoadJson<DogTable>().ContainsKey(dogeID);
}

ContentIndex::UpgradeCaps TableContentIndex::Caps() const {
  const ValueTable& v = ResourceStation::LoadJson<ValueTable>();
  // The order must follow UpgradeCaps: speed, price, count. Profit is the cap for price and
  // cool-down the cap for count.
  return {v.MaxLevelRunSpeed(), v.MaxLevelProfit(), v.MaxLevelCoolDown()};
}

}  // namespace game
