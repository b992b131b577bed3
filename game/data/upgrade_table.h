// UpgradeTable: the base price of buying each doge (level 0) and of each of its upgrade steps
// (levels 1 to 3). Row keys are unique names; a (DogeID, Level) pair occurs once.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/base/big_number.h"
#include "game/data/table_base.h"

namespace game {

struct sUpgradeData {
  std::string DogeID;
  int Level = 0;            // 0: the purchase; n: the step from level n to n + 1
  std::string UpgradeCost;  // decimal text

  void Read(const RowReader& r) {
    r.Field("DogeID", DogeID);
    r.Field("Level", Level);
    r.DecimalField("UpgradeCost", UpgradeCost);
  }
};

class UpgradeTable : public TableBase<sUpgradeData> {
 public:
  static constexpr const char* TableName = "UpgradeTable";

  UpgradeTable() = default;
  // A repeated (DogeID, Level) pair throws DataError.
  explicit UpgradeTable(std::string_view text);

  // A new number from the pair's UpgradeCost; a pair without a row throws DataError.
  BigNumber Upgradecost(const std::string& dogeID, int lv) const;

  // DogeID -> (Level -> UpgradeCost text).
  std::map<std::string, std::map<int, std::string>> upgradeDatas;
};

}  // namespace game
