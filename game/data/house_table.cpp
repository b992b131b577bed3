/*
 * Parses unlock costs on demand from their decimal text, naming the house and the field when the
 * text is bad.
 */
#include "game/data/house_table.h"

namespace game {

namespace {

BigNumber ParseCost(const std::string& text, const std::string& houseID) {
  auto v = BigNumber::TryParse(text);
  if (!v)
    throw DataError(std::string(HouseTable::TableName) + " house \"" + houseID +
                    "\" field UnlockCost: not a decimal number: \"" + text + "\"");
  return *v;
}

}  // namespace

BigNumber sHouseData::Cost() const { return ParseCost(UnlockCost, HouseID); }

// Find keeps this lookup quiet, whereas Cost goes through the indexer, which logs an absent house.
int HouseTable::CityID(const std::string& houseID) const {
  const sHouseData* r = Find(houseID);
  return r ? r->CityID : 0;
}

BigNumber HouseTable::Cost(const std::string& houseID) const {
  return ParseCost((*this)[houseID].UnlockCost, houseID);
}

}  // namespace game
