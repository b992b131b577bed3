// HouseResetTable: the cost factor of a house's doges after each reset. Row keys begin with the
// houseID ("1_1") followed by a suffix naming the step; a house's rows are kept in table order
// and looked up by position (the number of resets the house has had).
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/table_base.h"

namespace game {

struct sHouseResetData {
  int ResetTimes = 0;     // the step the row describes (not used for lookup)
  float Coefficient = 0;  // cost factor of the house's doges at that step

  void Read(const RowReader& r) {
    r.Field("ResetTimes", ResetTimes);
    r.Field("Coefficient", Coefficient);
  }
};

class HouseResetTable : public TableBase<sHouseResetData> {
 public:
  static constexpr const char* TableName = "HouseResetTable";

  HouseResetTable() = default;
  explicit HouseResetTable(std::string_view text);

  // The Coefficient of the house's row at position `times` (from 0). A house without rows or a
  // position past its last row is a data fault: DataError.
  float Coefficient(const std::string& houseID, int times) const;

  // houseID -> that house's records, in table order.
  std::map<std::string, std::vector<sHouseResetData>> houseResetDatas;
};

}  // namespace game
