// CityTable: the three cities (row key: the cityID as decimal text) with their names, flags,
// background colours, upgrade base costs and unlock conditions.
#pragma once

#include <string>
#include <string_view>

#include "game/base/big_number.h"
#include "game/data/table_base.h"

namespace game {

struct sCityData {
  std::string Name;        // text ID of the city's name
  std::string Flag;        // flag sprite in bundle icon
  std::string Background;  // background colour, six hexadecimal digits
  std::string Speed;       // base cost of the speed upgrade (decimal text)
  std::string Price;       // base cost of the price upgrade
  std::string Count;       // base cost of the countdown upgrade
  int UnlockLevel = 0;
  std::string UnlockCost;  // money needed to unlock (decimal text)

  // UnlockCost as a number; a missing or malformed text throws DataError.
  BigNumber Cost() const;

  void Read(const RowReader& r) {
    r.Field("Name", Name);
    r.Field("Flag", Flag);
    r.Field("Background", Background);
    r.DecimalField("Speed", Speed);
    r.DecimalField("Price", Price);
    r.DecimalField("Count", Count);
    r.Field("UnlockLevel", UnlockLevel);
    r.DecimalField("UnlockCost", UnlockCost);
  }
};

class CityTable : public TableBase<sCityData> {
 public:
  static constexpr const char* TableName = "CityTable";

  CityTable() = default;
  explicit CityTable(std::string_view text) : TableBase(text, TableName) {}

  // The number of rows (the lookup Count(cityID) below does not hide it).
  using TableBase::Count;

  // The record of the row keyed by the decimal text of cityID (logged and zeroed when absent).
  sCityData operator[](int cityID) const { return Data(std::to_string(cityID)); }

  // Quiet lookups: empty text or 0 for a city without a row.
  std::string Name(const std::string& cityID) const;
  std::string Flag(const std::string& cityID) const;
  BigNumber Speed(const std::string& cityID) const;
  BigNumber Price(const std::string& cityID) const;
  BigNumber Count(const std::string& cityID) const;
  // Through the indexer (which logs an absent city): 0, and a DataError for the cost.
  int UnlockLevel(int cityID) const;
  BigNumber Cost(int cityID) const;
};

}  // namespace game
