/*
 * Keeps one price button in step with the player's money, which it reads at each Refresh call and
 * does not observe, so the owner has to call Refresh again after money changes. The shorter
 * Refresh sets the price, the greying and the colours; the longer one runs it first, then adds the
 * level count and the waiting time. The constructor looks up the child widgets once, and later
 * code tests each pointer before use.
 */
#include "game/city/upgrade_button.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/common.h"
#include "game/city/city_parts.h"
#include "game/data/localization_table.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

UpgradeButton::UpgradeButton(const std::string& funName, engine::Button* button) : upgrade(button) {
  rootObject = button ? button->node() : nullptr;
  text = UIStation::Find<engine::Text>(rootObject, "Text");
  cost = UIStation::Find<engine::Text>(rootObject, "Cost");
  coin = UIStation::Find<engine::Image>(rootObject, "Cost/Image");
  afford = UIStation::Find<engine::Text>(rootObject, "Afford");
  // The bare caption is kept apart from the shown text, so that Refresh can rebuild the label
  // without piling up suffixes.
  caption = funName;
  if (text) text->text = funName;
  if (afford) afford->font = LocalizationTable::DefaultFont;
  if (cost) cost->font = LocalizationTable::DefaultFont;
  city_parts::KeepInkWhenGreyed(upgrade);
}

void UpgradeButton::Refresh(const std::string& /*dogeID*/, int /*lv*/,
                            const BigNumber& upgradeCost) {
  // Only the label is floored: a cost of 10.7 is formatted from 10, while the test below still
  // asks for 10.7.
  if (cost) cost->text = Common::BigNumberString(upgradeCost.Floor());
  const bool affordable = upgradeCost <= PlayerDataSystem::Instance()->GetMoney();
  if (upgrade) upgrade->SetInteractable(affordable);
  const engine::Color ink = affordable ? engine::Color::White() : city_parts::kDisabledInk;
  if (text) text->color = ink;
  if (cost) cost->color = ink;
  if (coin) coin->sprite = engine::Sprite("icon", affordable ? "Coin_Light" : "Coin_Dark");
}

void UpgradeButton::Refresh(const std::string& dogeID, int lv, const BigNumber& upgradeCost,
                            int levels) {
  Refresh(dogeID, lv, upgradeCost);
  // With the caption "Upgrade" and levels 10 this gives "Upgrade +10"; buying one at a time, or no
  // levels, restores the bare caption.
  if (text)
    text->text = PreferenceSystem::BuyAmount() == ValueSystem::BuyOne || levels <= 0
                     ? caption
                     : caption + " +" + std::to_string(levels);
  if (afford) {
    ValueSystem* vs = ValueSystem::Instance();
    afford->text =
        levels <= 0 ? std::string()
                    : IncomeMeter::AffordText(upgradeCost, PlayerDataSystem::Instance()->GetMoney(),
                                              vs->IncomePerSecond(),
                                              PopupWidgets::LocalizedOr("Afford_In", "in {0}"));
  }
}

void UpgradeButton::SetActive(bool active) {
  if (rootObject) rootObject->SetActive(active);
}

}  // namespace game
