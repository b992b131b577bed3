/*
 * Groups the parsed records by ID, copying each in table order.
 */
#include "game/data/tutorial_table.h"

namespace game {

TutorialTable::TutorialTable(std::string_view text) : TableBase(text, TableName) {
  for (const auto& [key, record] : TableData) tutorials[record.ID].push_back(record);
}

}  // namespace game
