/*
 * Groups the parsed rows by house when the table is built, so a coefficient lookup is a map find
 * followed by a bounds-checked index.
 */
#include "game/data/house_reset_table.h"

namespace game {

HouseResetTable::HouseResetTable(std::string_view text) : TableBase(text, TableName) {
  for (const auto& [key, record] : TableData) {
    if (key.size() < 4)
      throw DataError(std::string(TableName) + ": row key \"" + key +
                      "\" must be a house ID followed by a step suffix");
    // The first three characters are the house ID, so a key such as "1_1_0" files its row under
    // "1_1"; push_back keeps the table order that Coefficient's positions rely on.
    houseResetDatas[key.substr(0, 3)].push_back(record);
  }
}

float HouseResetTable::Coefficient(const std::string& houseID, int times) const {
  auto it = houseResetDatas.find(houseID);
  if (it == houseResetDatas.end())
    throw DataError(std::string(TableName) + ": no rows for house \"" + houseID + "\"");
  if (times < 0 || static_cast<size_t>(times) >= it->second.size())
    throw DataError(std::string(TableName) + ": house \"" + houseID + "\" has no row for reset " +
                    std::to_string(times) + " (it has " + std::to_string(it->second.size()) + ")");
  return it->second[static_cast<size_t>(times)].Coefficient;
}

}  // namespace game
