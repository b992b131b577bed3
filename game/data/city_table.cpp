#include "game/data/city_table.h"

namespace game {

namespace {

BigNumber ParseField(const std::string& text, const char* table, const std::string& key,
                     const char* field) {
  auto v = BigNumber::TryParse(text);
  if (!v)
    throw DataError(std::string(table) + " row \"" + key + "\" field " + field +
                    ": not a decimal number: \"" + text + "\"");
  return *v;
}

}  // namespace

BigNumber sCityData::Cost() const {
  return ParseField(UnlockCost, CityTable::TableName, Name, "UnlockCost");
}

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
  return r ? ParseField(r->Speed, TableName, cityID, "Speed") : BigNumber();
}

BigNumber CityTable::Price(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? ParseField(r->Price, TableName, cityID, "Price") : BigNumber();
}

BigNumber CityTable::Count(const std::string& cityID) const {
  const sCityData* r = Find(cityID);
  return r ? ParseField(r->Count, TableName, cityID, "Count") : BigNumber();
}

int CityTable::UnlockLevel(int cityID) const { return (*this)[cityID].UnlockLevel; }

BigNumber CityTable::Cost(int cityID) const {
  sCityData r = (*this)[cityID];
  return ParseField(r.UnlockCost, TableName, std::to_string(cityID), "UnlockCost");
}

}  // namespace game
