/*
 * Builds two indexes over one set of doge lists while loading: by city and then house, and by
 * house alone. Both hold the same shared pointers, so a doge appended through one index shows up
 * in the other.
 */
#include "game/data/chd_index_table.h"

#include "engine/core/log.h"

namespace game {

CHDIndexTable::CHDIndexTable(std::string_view text) : TableBase(text, TableName) {
  for (const auto& [dogeID, record] : TableData) {
    const std::string& h = record.HouseID;
    auto& houses = thdPairs[record.CityID];
    if (auto* list = houses.find(h)) {
      (*list)->push_back(dogeID);
      continue;
    }
    // The house is new to this city here, so an entry in hdPairs can only come from another city;
    // throwing keeps each house in a single city.
    if (hdPairs.count(h))
      throw DataError(std::string(TableName) + ": house \"" + h + "\" of doge \"" + dogeID +
                      "\" is listed under two cities");
    auto list = std::make_shared<DogeList>(DogeList{dogeID});
    houses.set(h, list);
    hdPairs[h] = list;
  }
}

std::vector<std::string> CHDIndexTable::Houses(int cityID) const {
  std::vector<std::string> out;
  auto it = thdPairs.find(cityID);
  if (it == thdPairs.end()) {
    engine::Log::Error(fmt::format("Not Contains cityID : {0}", cityID));
    return out;
  }
  for (const auto& [houseID, list] : it->second) out.push_back(houseID);
  return out;
}

const CHDIndexTable::DogeList& CHDIndexTable::Doges(const std::string& houseID) const {
  auto it = hdPairs.find(houseID);
  if (it == hdPairs.end()) {
    engine::Log::Error(fmt::format("Not Contains houseID : {0}", houseID));
    // Static, so that the returned reference stays valid after the call.
    static const DogeList empty;
    return empty;
  }
  return *it->second;
}

std::string CHDIndexTable::HouseID(const std::string& dogeID) const {
  const sCHDIndexData* r = Find(dogeID);
  return r ? r->HouseID : std::string();
}

int CHDIndexTable::CityID(const std::string& dogeID) const {
  const sCHDIndexData* r = Find(dogeID);
  return r ? r->CityID : 0;
}

}  // namespace game
