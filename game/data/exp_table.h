// ExpTable: the experience that fills the bar of each player level (row key: the level).
#pragma once

#include <string>
#include <string_view>

#include "game/base/big_number.h"
#include "game/data/table_base.h"

namespace game {

struct ExpData {
  std::string Exp;  // decimal text

  void Read(const RowReader& r) { r.DecimalField("Exp", Exp); }
};

class ExpTable : public TableBase<ExpData> {
 public:
  static constexpr const char* TableName = "ExpTable";

  ExpTable() = default;
  explicit ExpTable(std::string_view text) : TableBase(text, TableName) {}

  // A new number parsed from the level's Exp; 0 for a level without a row. A present row with
  // unreadable text throws DataError.
  BigNumber Exp(const std::string& id) const;
};

}  // namespace game
