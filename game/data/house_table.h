// HouseTable: every house (row key: the houseID) with its city, colour and unlock conditions.
#pragma once

#include <string>
#include <string_view>

#include "game/base/big_number.h"
#include "game/data/table_base.h"

namespace game {

struct sHouseData {
  std::string HouseID;
  int CityID = 0;
  std::string HexColor;  // roof and panel tint, six hexadecimal digits
  int UnlockLevel = 0;
  std::string UnlockCost;  // decimal text

  // UnlockCost as a number; a missing or malformed text throws DataError.
  BigNumber Cost() const;

  void Read(const RowReader& r) {
    r.Field("HouseID", HouseID);
    r.Field("CityID", CityID);
    r.Field("HexColor", HexColor);
    r.Field("UnlockLevel", UnlockLevel);
    r.DecimalField("UnlockCost", UnlockCost);
  }
};

class HouseTable : public TableBase<sHouseData> {
 public:
  static constexpr const char* TableName = "HouseTable";

  HouseTable() = default;
  explicit HouseTable(std::string_view text) : TableBase(text, TableName) {}

  // The record (logged and zeroed when absent).
  sHouseData operator[](const std::string& houseID) const { return Data(houseID); }
  // The house's city; 0 when absent (quiet).
  int CityID(const std::string& houseID) const;
  // The unlock cost through the indexer; an absent house logs and then throws DataError.
  BigNumber Cost(const std::string& houseID) const;
};

}  // namespace game
