// The city's templates: "City" and "Deco1".."Deco3" (bundle city); "House", "SaleSign" and
// "CityMask" (bundle game); the house buildings "1_1".."3_6" with their "idle" and "speedup"
// clips (bundle house); the upgrade panel "FunctionButton" (bundle element). The popups register
// their own templates (game/popups/popup_rows.h).
#pragma once

namespace game {

// Registers every template above (again after a registry reset).
void RegisterCityTemplates();

}  // namespace game
