/*
 * Looks up city rows and turns their decimal text into numbers at each call, so a malformed cost
 * surfaces when it is asked for, as an error naming table, row and column. Lookups by text key
 * test for a missing row themselves; those by number go through the indexer.
 */
#include "game/data/city_table.h"

namespace game {

namespace {

BigNumber ParseField(const std::string& text, const std::string& key, const char* field) {
  return table_detail::ParseDecimal(text, CityTable::TableName, key, field);
}

}  // namespace

// The record does not hold its row key, so Name stands in for it in the error.
BigNumber sCityData::Cost() const { return ParseField(UnlockCost, Name, "UnlockCost"); }

std::string CityTable::Name(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? r->Name : std::string();
}

std::string CityTable::Flag(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? r->Flag : std::string();
}

BigNumber CityTable::Speed(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? ParseField(r->Speed, cityID, "Speed") : BigNumber();
}

BigNumber CityTable::Price(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? ParseField(r->Price, cityID, "Price") : BigNumber();
}

BigNumber CityTable::Count(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? ParseField(r->Count, cityID, "Count") : BigNumber();
}

int CityTable::UnlockLevel(int cityID) const { return (*this)[cityID].UnlockLevel; }

BigNumber CityTable::Cost(int cityID) const {
  sCityData r = (*this)[cityID];
  return ParseField(r.UnlockCost, std::to_string(cityID), "UnlockCost");
}

}  // namespace game
