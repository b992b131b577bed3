#include "game/popups/shop_guide.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/data/chd_index_table.h"
#include "game/data/house_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/popups/item_runner.h"
#include "game/popups/popup_house.h"
#include "game/save/player_data_system.h"
#include "game/tutorial/finger.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

// How often the "Shop" step looks again for a house to point at when it found none.
constexpr double kHouseSearchSeconds = 1.0;

// The first doge of the house (table order) below the top level; "" when every doge is there.
std::string NextDogeToBuy(const std::string& houseID) {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  for (const std::string& doge : ResourceStation::LoadJson<CHDIndexTable>().Doges(houseID))
    if (!pd->IsDogeLevelCapped(doge)) return doge;
  return "";
}

// The house still has a doge that the player has never owned: buying it is the lesson.
bool HasDogeToAdopt(const std::string& houseID) {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  if (pd->IsLockedHouse(houseID)) return false;
  for (const std::string& doge : ResourceStation::LoadJson<CHDIndexTable>().Doges(houseID))
    if (!pd->HasDoge(doge)) return true;
  return false;
}

// Where the house's marker (which opens the house popup) is tapped.
engine::Vec3 MarkerPoint(const House& house) {
  engine::Node* marker =
      house.makerRed && house.makerRed->ActiveSelf() ? house.makerRed : house.makerWht;
  if (!marker) return house.node()->Position();
  return marker->Position() + engine::Vec3{0, TutorialSystem::MARKER_TAP_Y, 0};
}

}  // namespace

void ShopGuide::Reset() {
  shopHouse_ = nullptr;
  nextHouseSearch_ = 0;
}

engine::Node* ShopGuide::ShopButton(const PopupHouse& popup) {
  if (!HasDogeToAdopt(popup.houseID)) return nullptr;
  const std::string doge = NextDogeToBuy(popup.houseID);
  if (doge.empty()) return nullptr;
  for (const auto& weak : popup.runners) {
    const ItemRunner* row = weak.Get();
    if (!row || row->dogeID != doge) continue;
    const bool owned = PlayerDataSystem::Instance()->DogeLevel(doge) > 0;
    engine::Button* button = owned ? row->upgrade : row->unlock;
    return button && button->node()->ActiveInHierarchy() ? button->node() : nullptr;
  }
  return nullptr;
}

House* ShopGuide::ShopHouse() {
  if (House* h = shopHouse_.Get();
      h && h->node()->ActiveInHierarchy() && HasDogeToAdopt(h->HouseID()))
    return h;
  shopHouse_ = nullptr;
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene || engine::Time::TimeSinceStart() < nextHouseSearch_) return nullptr;
  // The houses in table order, so that the first city's first house comes first.
  House* best = nullptr;
  size_t bestRank = 0;
  const std::vector<std::string>& order = ResourceStation::LoadJson<HouseTable>().GetListID();
  for (House* h : scene->FindAll<House>()) {
    if (!HasDogeToAdopt(h->HouseID())) continue;
    const size_t rank =
        static_cast<size_t>(std::find(order.begin(), order.end(), h->HouseID()) - order.begin());
    if (!best || rank < bestRank) {
      best = h;
      bestRank = rank;
    }
  }
  if (!best) nextHouseSearch_ = engine::Time::TimeSinceStart() + kHouseSearchSeconds;
  shopHouse_ = best;
  return best;
}

void ShopGuide::PointAt(Finger& finger, const std::string& caption) {
  Finger* f = &finger;
  auto* popup = dynamic_cast<PopupHouse*>(UIStation::Get(eUI::House));
  if (popup && popup->IsOpen()) {
    // Once the popup has scaled in (its close button shows), on the purchase's button.
    engine::Node* button =
        popup->close && popup->close->ActiveSelf() ? ShopButton(*popup) : nullptr;
    if (!button) {
      if (f->IsShown()) f->Set(false);
    } else if (!f->IsShown() || f->UiTarget() != button) {
      f->SetText("");  // the button speaks for itself
      f->PointAt(button, TutorialSystem::SHOP_BUTTON_POINT);
    }
    return;
  }
  House* house = ShopHouse();
  if (!house) {
    if (f->IsShown()) f->Set(false);
    return;
  }
  const engine::Vec3 at = MarkerPoint(*house);
  if (!f->IsShown() || f->PointsAtUi() || !(f->WorldTarget() == at)) {
    f->Set(true, at);
    // The caption under the house, not over it.
    f->SetCaptionOffset(house->node()->Position() - at);
    f->Follow();
  }
  // While the house's next purchase is an upgrade of a doge the player has, the caption says so.
  const std::string next = NextDogeToBuy(house->HouseID());
  const bool upgrade = !next.empty() && PlayerDataSystem::Instance()->HasDoge(next);
  const LocalizationTable& texts = ResourceStation::LoadJson<LocalizationTable>();
  const std::string text = upgrade && texts.ContainsKey(UPGRADE_TEXT)
                               ? LocalizationTable::LocalizationText(UPGRADE_TEXT)
                               : caption;
  if (f->Text() != text) f->SetText(text);
}

std::vector<engine::Rect> ShopGuide::HouseBoxes() {
  std::vector<engine::Rect> boxes;
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene) return boxes;
  auto add = [&](const engine::Node* n) {
    if (!n->ActiveInHierarchy()) return;
    const engine::Vec3 p = n->Position();
    boxes.push_back({p.x - HOUSE_BOX.x * 0.5f, p.y - HOUSE_BOX_BELOW, HOUSE_BOX.x, HOUSE_BOX.y});
  };
  for (const House* h : scene->FindAll<House>()) add(h->node());
  for (const SaleSign* s : scene->FindAll<SaleSign>()) add(s->node());
  return boxes;
}

}  // namespace game
