/*
 * Looks up the tuning row by RowKey and throws DataError without it.
 */
#include "game/data/value_table.h"

namespace game {

const sValueData& ValueTable::Common() const {
  if (const sValueData* r = Find(RowKey)) return *r;
  throw DataError(std::string(TableName) + ": the row \"" + RowKey + "\" is missing");
}

}  // namespace game
