// What the localised text widgets put into themselves on their first frame, as plain functions
// the UI widgets call: TextLocalization (text + the default font of bundle font),
// SdfTextLocalization (the same with the SDF font, only when it auto-assigns) and TextAppVersion.
#pragma once

#include <optional>
#include <string>

#include "engine/assets/asset.h"

namespace game {

struct LocalizedTextFill {
  std::string text;       // the localised text
  std::string fontName;   // LocalizationTable::DefaultFont or SdfDefaultFont
  engine::AssetPtr font;  // the font asset, or nullptr when it is not installed
};

// TextLocalization: LocalizationText(localizationID) with DefaultFont loaded from bundle font.
LocalizedTextFill FillTextLocalization(const std::string& localizationID);
// SdfTextLocalization: with isAutoAssign, the text and LoadSdfFont(SdfDefaultFont); without it,
// nothing (the widget keeps what it was given).
std::optional<LocalizedTextFill> FillSdfTextLocalization(const std::string& localizationID,
                                                         bool isAutoAssign = true);
// TextAppVersion: the version text configured on the UI station.
std::string FillTextAppVersion(const std::string& appVertion);

}  // namespace game
