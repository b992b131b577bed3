/*
 * Fills the purchase panel with one house's price and required level, keeps its overlay and button
 * in step with the player's level and money, and carries out the purchase. SetData stores the
 * house that the observer callbacks compare against, so it has to come before their results mean
 * anything. Show ties the ValueSystem registrations to visibility. UnlockClick tests the
 * conditions again before it changes the saved game, the balance and the running session.
 */
#include "game/popups/unlock_info_ui.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

void UnlockInfoUI::Awake() {
  engine::Node* n = node();
  if (!thisObject) thisObject = n;
  if (!locked) locked = n->Find("Locked");
  if (!level) level = UIStation::Find<engine::Text>(n, "Level");
  if (!unlockBtn) unlockBtn = UIStation::Find<engine::Button>(n, "UnlockBtn");
  if (!money) money = UIStation::Find<engine::Text>(n, "UnlockBtn/Money");
  PopupWidgets::UseGameFont({level, money});
  // The listener holds a weak handle, so a click that arrives after this component is gone does
  // nothing.
  engine::Weak<UnlockInfoUI> self(this);
  if (unlockBtn)
    unlockBtn->onClick.AddListener([self] {
      if (UnlockInfoUI* u = self.Get()) u->UnlockClick();
    });
}

void UnlockInfoUI::OnDestroy() {
  // Without a ValueSystem there is nothing left to unregister from; a panel that is not registered
  // has nothing to undo either.
  if (!observing_ || !Singleton<ValueSystem>::HasInstance()) return;
  observing_ = false;
  ValueSystem::Instance()->UnRegisterMoney(this);
  ValueSystem::Instance()->UnRegisterLevel(this);
}

void UnlockInfoUI::SetData(const sHouseData& data) {
  houseData = data;
  if (level)
    level->text = Common::Format(PopupWidgets::LocalizedOr("Unlock_Level", "Lv.{0}"),
                                 {std::to_string(data.UnlockLevel)});
  if (money) money->text = Common::BigNumberString(data.Cost());
  // A new house brings new thresholds, so both checks run now instead of waiting for the next
  // change of level or money.
  OnLevelChange(ValueSystem::Instance()->Level());
  OnMoneyChange(ValueSystem::Instance()->Money());
}

void UnlockInfoUI::OnLevelChange(int lv) {
  // With UnlockLevel 5 the overlay is on at level 4 and off at level 5.
  if (locked) locked->SetActive(lv < houseData.UnlockLevel);
}

void UnlockInfoUI::OnMoneyChange(const BigNumber& m) {
  if (unlockBtn) unlockBtn->SetInteractable(m >= houseData.Cost());
}

void UnlockInfoUI::Show(bool active) {
  if (thisObject) thisObject->SetActive(active);
  ValueSystem* vs = ValueSystem::Instance();
  // The flag keeps repeated calls with the same value from registering or unregistering twice.
  if (active && !observing_) {
    vs->RegisterMoney(this);
    vs->RegisterLevel(this);
    observing_ = true;
  } else if (!active && observing_) {
    vs->UnRegisterMoney(this);
    vs->UnRegisterLevel(this);
    observing_ = false;
  }
}

void UnlockInfoUI::UnlockClick() {
  const std::string houseID = houseData.HouseID;
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  ValueSystem* vs = ValueSystem::Instance();
  // The button is offered only for a house still for sale that the player can pay for at the
  // level it needs; anything else reaching here buys nothing.
  if (houseID.empty() || !pd->IsLockedHouse(houseID) || vs->Level() < houseData.UnlockLevel ||
      vs->Money() < houseData.Cost())
    return;
  MusicSystem::Instance()->PlaySound(SoundName::ShopMoneyBuy);
  const HouseTable& table = ResourceStation::LoadJson<HouseTable>();
  // Comes before the charge: it throws when the index lists no doges for the house, and then no
  // money has been taken.
  pd->UnlockHouse(houseID);
  vs->ReCalcRewardBase(table.CityID(houseID));
  vs->MinusMoney(table.Cost(houseID));
  if (thisObject) thisObject->SetActive(false);
  if (iGameSession* g = iGameSession::Current()) g->UnlockHouse(houseData.CityID, houseID);
}

}  // namespace game
