/*
 * Turns a level's stored decimal text into a BigNumber, zero for unknown levels.
 */
#include "game/data/exp_table.h"

namespace game {

BigNumber ExpTable::Exp(const std::string& id) const {
  const ExpData* r = Find(id);
  if (!r) return BigNumber();
  return table_detail::ParseDecimal(r->Exp, TableName, id, "Exp");
}

}  // namespace game
