// CHDIndexTable: which house and city every doge belongs to (row key: the dogeID), with the
// per-city house lists and per-house doge lists built at load in table order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/ordered_map.h"
#include "game/data/table_base.h"

namespace game {

struct sCHDIndexData {
  std::string HouseID;
  int CityID = 0;
  std::string UpgradeID;  // carried by the data only

  void Read(const RowReader& r) {
    r.Field("HouseID", HouseID);
    r.Field("CityID", CityID);
    r.Field("UpgradeID", UpgradeID);
  }
};

class CHDIndexTable : public TableBase<sCHDIndexData> {
 public:
  static constexpr const char* TableName = "CHDIndexTable";
  using DogeList = std::vector<std::string>;

  CHDIndexTable() = default;
  explicit CHDIndexTable(std::string_view text);

  // The doge's record; an absent doge logs "Not ContainsKey : {0}" and gives a zeroed record.
  sCHDIndexData operator[](const std::string& dogeID) const { return Data(dogeID); }
  // A new list of the city's houses in order of first appearance; an absent city logs
  // "Not Contains cityID : {0}" and gives an empty list.
  std::vector<std::string> Houses(int cityID) const;
  // The house's doges in table order (the shared list itself); an absent house logs
  // "Not Contains houseID : {0}" and gives an empty list.
  const DogeList& Doges(const std::string& houseID) const;
  // The doge's house (empty when absent) and city (0 when absent), quietly.
  std::string HouseID(const std::string& dogeID) const;
  int CityID(const std::string& dogeID) const;

  // cityID -> (houseID -> doge list), houses in first-appearance order.
  std::map<int, OrderedMap<std::string, std::shared_ptr<DogeList>>> thdPairs;
  // houseID -> the same doge lists.
  std::map<std::string, std::shared_ptr<DogeList>> hdPairs;
};

}  // namespace game
