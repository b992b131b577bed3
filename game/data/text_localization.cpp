/*
 * Builds the text, font name and font asset of a widget from a localization ID. The plain path
 * gets its font through LoadFont, the SDF path through LoadSdfFont. Neither checks the result, so
 * a null font is returned beside the filled text.
 */
#include "game/data/text_localization.h"

#include "game/data/localization_table.h"
#include "game/data/resource_station.h"

namespace game {

LocalizedTextFill FillTextLocalization(const std::string& localizationID) {
  LocalizedTextFill fill;
  fill.text = LocalizationTable::LocalizationText(localizationID);
  fill.fontName = LocalizationTable::DefaultFont;
  fill.font = ResourceStation::LoadFont(eBundle::font, LocalizationTable::DefaultFont);
  return fill;
}

std::optional<LocalizedTextFill> FillSdfTextLocalization(const std::string& localizationID,
                                                         bool isAutoAssign) {
  // Leaves before any text lookup or font load.
  if (!isAutoAssign) return std::nullopt;
  LocalizedTextFill fill;
  fill.text = LocalizationTable::LocalizationText(localizationID);
  fill.fontName = LocalizationTable::SdfDefaultFont;
  fill.font = ResourceStation::LoadSdfFont(LocalizationTable::SdfDefaultFont);
  return fill;
}

std::string FillTextAppVersion(const std::string& appVertion) { return appVertion; }

}  // namespace game
