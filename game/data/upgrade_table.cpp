/*
 * Regroups the rows read by the base class into a map by doge and level, then answers price
 * lookups from that map, turning the stored text into a BigNumber at each call.
 */
#include "game/data/upgrade_table.h"

namespace game {

UpgradeTable::UpgradeTable(std::string_view text) : TableBase(text, TableName) {
  for (const auto& [key, record] : TableData) {
    auto& levels = upgradeDatas[record.DogeID];
    // emplace leaves an existing level untouched and reports false, so a repeat is caught here
    // instead of silently replacing a price.
    if (!levels.emplace(record.Level, record.UpgradeCost).second)
      throw DataError(std::string(TableName) + ": row \"" + key + "\" repeats doge \"" +
                      record.DogeID + "\" level " + std::to_string(record.Level));
  }
}

BigNumber UpgradeTable::Upgradecost(const std::string& dogeID, int lv) const {
  auto it = upgradeDatas.find(dogeID);
  if (it != upgradeDatas.end()) {
    auto jt = it->second.find(lv);
    if (jt != it->second.end()) {
      auto v = BigNumber::TryParse(jt->second);
      if (!v)
        throw DataError(std::string(TableName) + ": doge \"" + dogeID + "\" level " +
                        std::to_string(lv) + ": not a decimal number: \"" + jt->second + "\"");
      return *v;
    }
  }
  throw DataError(std::string(TableName) + ": no row for doge \"" + dogeID + "\" level " +
                  std::to_string(lv));
}

}  // namespace game
