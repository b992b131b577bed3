/*
 * Keeps a house's building, badges and two upgrade markers in step with the saved game. SetData
 * binds the id, fetches the building from the pool and does the first refresh; Start then
 * registers for money and player data changes. OnMoneyChange filters the frequent money notices
 * and calls RefreshHouse only when the markers could change. Once the house and its doges are all
 * capped, RefreshHouse ends the observing for good. SetData may run before Start, so Start checks
 * finished_ before registering.
 */
#include "game/city/house.h"

#include <cstdlib>

#include "engine/core/node.h"
#include "engine/render/puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/pointer_listener.h"
#include "game/audio/music_system.h"
#include "game/city/city_parts.h"
#include "game/data/chd_index_table.h"
#include "game/data/localization_table.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

int House::CityID() const {
  if (houseData.CityID != 0) return houseData.CityID;
  // Without table data the city comes from the id's leading digits: "2_3" gives 2, because atoi
  // stops at the underscore. An id without leading digits gives 0.
  return houseID.empty() ? 0 : std::atoi(houseID.c_str());
}

engine::Node* House::WaitPoint() const { return waitPoint ? waitPoint : node(); }

void House::Awake() {
  engine::Node* n = node();
  if (!houseRoot) houseRoot = n->Find("HouseRoot");
  if (!makerRed) makerRed = n->Find("MarkerRed");
  if (!makerWht) makerWht = n->Find("MarkerWhite");
  if (!waitPoint) waitPoint = n->Find("WaitPoint");
  if (!badgeRoot) badgeRoot = n->Find("BadgeRoot");
  PopupWidgets::FindInto(tipNum, n, "TipNum");
  // A child without a SpriteRenderer still takes a slot as null, so a badge's index stays equal to
  // its place under the root. ShowBadges skips the nulls.
  badges.clear();
  if (badgeRoot)
    for (size_t i = 0; i < badgeRoot->ChildCount(); ++i)
      badges.push_back(badgeRoot->Child(i)->GetComponent<engine::SpriteRenderer>());
}

void House::Start() {
  node()->SetLocalPosition({0, 0, 0});
  engine::Weak<House> self(this);
  for (engine::Node* marker : {makerRed, makerWht}) {
    if (!marker) continue;
    PopupWidgets::Listener(marker)->onDown.AddListener([self](engine::PointerEventData&) {
      if (House* h = self.Get()) h->Open();
    });
  }
  if (!finished_) {
    PlayerDataSystem::Instance()->RegisterHouse(this);
    ValueSystem::Instance()->RegisterMoney(this);
    observing_ = true;
  }
  if (tipNum) tipNum->font = LocalizationTable::SdfDefaultFont;
}

void House::OnDestroy() { StopObserving(); }

void House::StopObserving() {
  // The flag makes repeated calls harmless: RefreshHouse may stop the observing long before
  // OnDestroy calls this again.
  if (!observing_) return;
  observing_ = false;
  if (ValueSystem* vs = Singleton<ValueSystem>::HasInstance() ? ValueSystem::Instance() : nullptr)
    vs->UnRegisterMoney(this);
  if (Singleton<PlayerDataSystem>::HasInstance())
    PlayerDataSystem::Instance()->UnRegisterHouse(this);
}

void House::SetData(const std::string& id) {
  // Set before the refresh at the end, because RefreshHouse ignores any id other than houseID.
  houseID = id;
  houseData = ResourceStation::LoadJson<HouseTable>()[id];
  // A second SetData returns the earlier building to the pool before it takes the new one. If the
  // pool yields none, houseArmature stays null and Play does nothing.
  if (engine::Puppet* old = houseArmature.Get()) PoolSystem::Instance()->Recover(old->node());
  houseArmature = nullptr;
  if (houseRoot) {
    if (auto* building =
            PoolSystem::Instance()->Get<engine::Puppet>(eBundle::house, id, houseRoot)) {
      building->node()->SetLocalPosition({0, 0, 0});
      building->SetSortingOrder(city_parts::kOrderBuilding);
      if (auto* roof = building->GetPartRenderer("Roof"))
        roof->color = city_parts::HouseColor(houseData.HexColor);
      houseArmature = building;
    }
  }
  RefreshHouse(id);
}

void House::Open() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  UIStation::Instance()->Queue(eUI::House, {std::any(houseID)});
}

void House::RefreshHouse(const std::string& id) {
  if (id != houseID) return;
  // One look at the saved house per refresh: this runs for every house on every lap paid.
  SceneData& scene = PlayerDataSystem::Instance()->NowSceneData();
  const auto house = scene.HouseStates.find(id);
  const bool known = house != scene.HouseStates.end();
  const int resets = known ? house->second.ResetTimes : 0;
  const bool capped = known && house->second.IsCapped();
  ShowBadges(resets);
  bool allCapped = false;
  const bool can = CanUpgradeDoge(id, ValueSystem::Instance()->Money(), resets, scene, allCapped);
  if (capped && allCapped) {
    if (makerWht) makerWht->SetActive(true);
    if (makerRed) makerRed->SetActive(false);
    // Nothing more can happen to this house.
    StopObserving();
    finished_ = true;
    return;
  }
  // Red shows when the next upgrade can be paid, white when it cannot. If the doges are all capped
  // but the house is not, both markers are on.
  if (makerWht) makerWht->SetActive(!can);
  if (makerRed) makerRed->SetActive(can || allCapped);
  // With the doges all capped there is no next price to compare with, so OnMoneyChange must not
  // rely on nextCost_ and does a full refresh.
  shownValid_ = !allCapped;
  shownCan_ = can;
}

void House::OnMoneyChange(const BigNumber& money) {
  // Every lap pays, so this runs often. Unless the money crosses the next price or that doge's
  // level moved, the markers stay as they are (a reset or a capped doge refreshes the house
  // through its player-data observer).
  // The price is checked against the doge it belongs to, whose level may have moved without a
  // notice to the house.
  if (shownValid_ && (money >= nextCost_.cost) == shownCan_) {
    const SceneData& scene = PlayerDataSystem::Instance()->NowSceneData();
    const auto doge = scene.Doges.find(nextCost_.dogeID);
    const int level = doge == scene.Doges.end() ? 0 : doge->second.Level;
    if (level == nextCost_.level) return;
  }
  RefreshHouse(houseID);
}

void House::RefreshBadges(const std::string& id) {
  ShowBadges(PlayerDataSystem::Instance()->HouseResetTimes(id));
}

void House::ShowBadges(int resetTimes) {
  const int n = resetTimes;
  // With no resets the badge sprites are left as they are.
  if (n == 0) return;
  for (size_t j = 0; j < badges.size(); ++j) {
    if (!badges[j]) continue;
    // Two resets on three badges give "badge1", "badge2" and "badge0": filled places carry their
    // own number and the rest carry 0.
    const int shown = static_cast<int>(j) < n ? static_cast<int>(j) + 1 : 0;
    badges[j]->sprite = engine::Sprite("icon", "badge" + std::to_string(shown));
  }
}

bool House::CanUpgradeDoge(const std::string& id, const BigNumber& money, bool& isAllCapped) {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  return CanUpgradeDoge(id, money, pd->HouseResetTimes(id), pd->NowSceneData(), isAllCapped);
}

bool House::CanUpgradeDoge(const std::string& id, const BigNumber& money, int resetTimes,
                           SceneData& scene, bool& isAllCapped) {
  // Only the first doge in table order that is not level-capped decides the answer; later ones are
  // not looked at, even if cheaper. A doge not owned yet counts as level 0.
  for (const std::string& dogeID : ResourceStation::LoadJson<CHDIndexTable>().Doges(id)) {
    const auto doge = scene.Doges.find(dogeID);
    const bool owned = doge != scene.Doges.end();
    if (owned && doge->second.IsLevelCapped()) continue;
    isAllCapped = false;
    const int level = owned ? doge->second.Level : 0;
    // The price is worked out again only when the doge, its level or the house's reset count
    // differs from the cached one, as this runs on many money changes.
    if (level != nextCost_.level || resetTimes != nextCost_.resets || dogeID != nextCost_.dogeID) {
      nextCost_.cost = ValueSystem::Instance()->DogeUpgradeCost(dogeID);
      nextCost_.dogeID = dogeID;
      nextCost_.level = level;
      nextCost_.resets = resetTimes;
    }
    return money >= nextCost_.cost;
  }
  // Reached when no uncapped doge was found, which includes an empty doge list.
  isAllCapped = true;
  return false;
}

void House::Play(const std::string& animationName) {
  engine::Puppet* building = houseArmature.Get();
  // Asking for the clip that is already current does not restart it, so repeated "speedup"
  // requests let it play on.
  if (!building || building->CurrentClip() == animationName) return;
  building->Play(animationName);
}

}  // namespace game
