/*
 * Drives the sign from two inputs, the player's level and money: each observer callback fetches
 * the other value from ValueSystem, and both end in Refresh, which sets markers and label
 * together. Awake finds the scene references that Start then attaches tap listeners to. SetData
 * names the node after the house, and UnlockHouseUI passes that name to the popup, so renaming the
 * node would open the wrong house.
 */
#include "game/city/sale_sign.h"

#include "engine/core/node.h"
#include "engine/render/world_text.h"
#include "engine/ui/pointer_listener.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

engine::Node* SaleSign::Parent() const { return node()->Parent(); }

void SaleSign::Awake() {
  engine::Node* n = node();
  if (!thisObject) thisObject = n;
  if (!makerWht) makerWht = n->Find("MarkerWhite");
  if (!makerRad) makerRad = n->Find("MarkerRed");
  PopupWidgets::FindInto(tipNum, n, "TipNum");
  PopupWidgets::FindInto(unlockLv, n, "UnlockLv");
}

void SaleSign::Start() {
  node()->SetLocalPosition({0, 0, 0});
  ValueSystem::Instance()->RegisterLevel(this);
  ValueSystem::Instance()->RegisterMoney(this);
  observing_ = true;
  for (engine::WorldText* t : {tipNum, unlockLv})
    if (t) t->font = LocalizationTable::SdfDefaultFont;
  // The listeners sit on other nodes as well, so they hold a weak handle and do nothing once the
  // sign is gone.
  engine::Weak<SaleSign> self(this);
  for (engine::Node* target : {thisObject, makerWht, makerRad}) {
    if (!target) continue;
    engine::PointerListener* l = PopupWidgets::Listener(target);
    // Clearing first keeps one tap from queuing the popup twice, but it also drops any other
    // onDown listener on this target.
    l->onDown.RemoveAllListeners();
    l->onDown.AddListener([self](engine::PointerEventData&) {
      if (SaleSign* s = self.Get()) s->UnlockHouseUI();
    });
  }
}

// Without a completed Start there is nothing to unregister, and the HasInstance test avoids asking
// for ValueSystem after it has gone.
void SaleSign::OnDestroy() {
  if (!observing_ || !Singleton<ValueSystem>::HasInstance()) return;
  observing_ = false;
  ValueSystem::Instance()->UnRegisterLevel(this);
  ValueSystem::Instance()->UnRegisterMoney(this);
}

void SaleSign::SetData(const std::string& houseID) {
  node()->SetName(houseID);
  houseData = ResourceStation::LoadJson<HouseTable>()[houseID];
  OnLevelChange(ValueSystem::Instance()->Level());
  OnMoneyChange(ValueSystem::Instance()->Money());
}

void SaleSign::OnLevelChange(int level) { Refresh(level, ValueSystem::Instance()->Money()); }

void SaleSign::OnMoneyChange(const BigNumber& money) {
  Refresh(ValueSystem::Instance()->Level(), money);
}

// With UnlockLevel 5 and a cost of 100, level 4 hides both markers whatever the money is; at level
// 5, 99 shows white and 100 shows red.
void SaleSign::Refresh(int level, const BigNumber& money) {
  const bool reached = level >= houseData.UnlockLevel;
  const bool afford = money >= houseData.Cost();
  if (makerRad) makerRad->SetActive(reached && afford);
  if (makerWht) makerWht->SetActive(reached && !afford);
  // The level it needs until the level is reached, then what it costs.
  if (unlockLv) {
    std::string text = reached ? Common::BigNumberString(houseData.Cost())
                               : Common::Format(PopupWidgets::LocalizedOr("Unlock_Level", "Lv.{0}"),
                                                {std::to_string(houseData.UnlockLevel)});
    if (unlockLv->text != text) unlockLv->text = std::move(text);
  }
}

// Only deactivates the object; the observer registrations stay until OnDestroy.
void SaleSign::Hide() {
  if (thisObject) thisObject->SetActive(false);
}

void SaleSign::UnlockHouseUI() {
  // A house of a locked city cannot be bought: the city's mask covers it.
  if (houseData.CityID != 0 && PlayerDataSystem::Instance()->IsLockedCity(houseData.CityID)) return;
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  UIStation::Instance()->Queue(eUI::House, {std::any(node()->Name())});
}

}  // namespace game
