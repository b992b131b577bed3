// The house popup's templates: "PupopHouse" (bundle ui) with its rows and panels "ItemRunner",
// "UnlockInfoUI" and "HouseResetUI" (bundle element); and the level-up reward popup
// "PopupLevelUpReward" (bundle ui).
#pragma once

namespace game {

void RegisterHousePopupTemplates();
void RegisterLevelUpRewardTemplate();

}  // namespace game
