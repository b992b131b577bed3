#include "game/data/exp_table.h"

namespace game {

BigNumber ExpTable::Exp(const std::string& id) const {
  const ExpData* r = Find(id);
  if (!r) return BigNumber();
  auto v = BigNumber::TryParse(r->Exp);
  if (!v)
    throw DataError(std::string(TableName) + " row \"" + id +
                    "\" field Exp: not a decimal number: \"" + r->Exp + "\"");
  return *v;
}

}  // namespace game
