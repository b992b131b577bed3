#include "game/popups/item_runner.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/chd_index_table.h"
#include "game/data/dog_table.h"
#include "game/data/localization_table.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

BigNumber ItemRunner::PriceBase() const {
  return ValueSystem::Instance()->GetDogePriceBase(dogeID).Floor();
}

BigNumber ItemRunner::DogeLevel1PriceBase() const {
  const std::string house = ResourceStation::LoadJson<CHDIndexTable>().HouseID(dogeID);
  return (ResourceStation::LoadJson<DogTable>().Price(dogeID) *
          BigNumber(ValueSystem::Instance()->HouseMultiple(house)))
      .Floor();
}

BigNumber ItemRunner::UpgradeCost() const {
  return ValueSystem::Instance()->DogeUpgradeCost(dogeID);
}

BigNumber ItemRunner::Level1UpgradeCost() const {
  return ValueSystem::Instance()->DogeUpgradeCost(dogeID, 1);
}

void ItemRunner::Awake() {
  engine::Node* n = node();
  if (!dogeImage) dogeImage = UIStation::Find<engine::Image>(n, "DogeImage");
  if (!dogename) dogename = UIStation::Find<engine::Text>(n, "DogeName");
  if (!profit) profit = UIStation::Find<engine::Text>(n, "Profit");
  if (!level) level = UIStation::Find<engine::Text>(n, "Level");
  if (!upgrade) upgrade = UIStation::Find<engine::Button>(n, "Upgrade");
  if (!unlock) unlock = UIStation::Find<engine::Button>(n, "Unlock");
  if (!locked) locked = UIStation::Find<engine::Button>(n, "Locked");
  upgradeBtn =
      std::make_unique<UpgradeButton>(PopupWidgets::LocalizedOr("Upgrade", "Upgrade"), upgrade);
  unclockBtn =
      std::make_unique<UpgradeButton>(PopupWidgets::LocalizedOr("Unlock", "Unlock"), unlock);
  PopupWidgets::UseGameFont({dogename, profit, level});
}

void ItemRunner::Start() {
  engine::Weak<ItemRunner> self(this);
  for (engine::Button* b : {upgrade, unlock})
    if (b)
      b->onClick.AddListener([self] {
        if (ItemRunner* r = self.Get()) r->UpgradeClick();
      });
}

void ItemRunner::SetData(const std::string& id) {
  dogeID = id;
  if (dogeImage) dogeImage->sprite = engine::Sprite("dogesprite", id);
  if (dogename)
    dogename->text =
        LocalizationTable::LocalizationText(ResourceStation::LoadJson<DogTable>().LocalName(id));
  Refresh();
}

void ItemRunner::Refresh() {
  if (dogeID.empty()) return;
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  const DogTable& dogs = ResourceStation::LoadJson<DogTable>();
  const int lv = pd->DogeLevel(dogeID);
  if (level) {
    level->text = lv > 0 ? Common::Format("{0}/{1}", {std::to_string(lv), "4"}) : "";
    // The level's plate goes with the level.
    if (engine::Node* plate = node()->Find("LevelBack")) plate->SetActive(lv > 0);
  }
  if (profit)
    profit->text = Common::Format(
        "{0}/{1}", {Common::BigNumberString(lv > 0 ? PriceBase() : DogeLevel1PriceBase()),
                    LocalizationTable::LocalizationText("Main_Price")});
  const bool capped = pd->IsDogeLevelCapped(dogeID);
  const bool first = dogs.IsNoUnlockID(dogeID);
  // Nothing of a house not yet bought can be bought: its doges would never run.
  const bool houseLocked = IsHouseLocked();
  // The chosen buy amount from the doge's level; the house's first doge, while its house is
  // still locked, shows its first upgrades. A fully upgraded doge has no next price (its
  // buttons are hidden).
  const ValueSystem::BulkPrice bulk =
      capped ? ValueSystem::BulkPrice{}
             : ValueSystem::Instance()->BulkDogeCost(dogeID, PreferenceSystem::BuyAmount(),
                                                     (lv > 0 || !first) ? lv : 1);
  // "MAX" stands where the buttons were once they are gone, and never shows through them.
  if (engine::Node* max = node()->Find("MaxTag")) max->SetActive(capped);
  upgradeBtn->Refresh(dogeID, lv, bulk.total, bulk.levels);
  upgradeBtn->SetActive(!capped);
  unclockBtn->Refresh(dogeID, lv, bulk.total, bulk.levels);
  unclockBtn->SetActive(lv == 0 && !first);
  if (houseLocked)
    for (engine::Button* b : {upgrade, unlock})
      if (b) b->SetInteractable(false);
  const bool waitsForPrevious = !(first || pd->IsDogeLevelCapped(dogs.UnlockDogID(dogeID)));
  // A doge that cannot be bought yet has no wait to show.
  if (houseLocked || waitsForPrevious)
    for (UpgradeButton* b : {upgradeBtn.get(), unclockBtn.get()})
      if (b->afford) b->afford->text.clear();
  if (locked) {
    locked->node()->SetActive(houseLocked || waitsForPrevious);
    if (engine::Node* why = locked->node()->Find("Text"))
      if (auto* text = why->GetComponent<engine::Text>())
        text->text = houseLocked ? PopupWidgets::LocalizedOr("House_BuyFirst",
                                                             "Buy the house to adopt its doges")
                                 : PopupWidgets::LocalizedOr("House_NeedPrevious",
                                                             "Max out the doge before to unlock");
  }
}

bool ItemRunner::IsHouseLocked() const {
  const std::string house = ResourceStation::LoadJson<CHDIndexTable>().HouseID(dogeID);
  return PlayerDataSystem::Instance()->IsLockedHouse(house);
}

void ItemRunner::UpgradeClick() {
  Upgrade();
  Refresh();
}

void ItemRunner::Upgrade() {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  if (pd->IsDogeLevelCapped(dogeID)) return;  // nothing left to buy
  if (IsHouseLocked()) return;
  ValueSystem* vs = ValueSystem::Instance();
  // One payment for every level of the chosen amount, then the levels one by one, so the
  // house hears of the purchase and of the cap as it would level by level.
  const ValueSystem::BulkPrice bulk = vs->BulkDogeCost(dogeID, PreferenceSystem::BuyAmount());
  if (bulk.levels <= 0 || vs->Money() < bulk.total) return;
  MusicSystem::Instance()->PlaySound(SoundName::ShopMoneyBuy);
  vs->MinusMoney(bulk.total);
  if (!TutorialSystem::Instance()->HadTip(eFeatureTip::UnlockDoge) && !pd->HasDoge(dogeID))
    TutorialSystem::Instance()->DoneStep("UnlockDoge");
  for (int i = 0; i < bulk.levels; ++i) pd->UpgradeDogeLevel(dogeID);
  vs->ReCalcRewardBase(ResourceStation::LoadJson<CHDIndexTable>().CityID(dogeID));
  iGameSession::TryVibrate();
  if (upgrade)
    if (engine::Node* fx = PoolSystem::Instance()->GetSceneObject(
            eBundle::particle, "ParticleBuyEffect", upgrade->node()))
      fx->SetLocalPosition({0, 0, 0});
}

}  // namespace game
