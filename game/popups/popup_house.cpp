/*
 * Shows one house and keeps the view current while it is open. PopShow reads the id, Show
 * registers for money changes, starts the animation and sets the pictures, and Refresh then
 * updates what depends on the saved game: badges, doge rows, reset panel and purchase panel.
 * houseID is the state these parts share, so it is set before they are refreshed. Player data
 * calls back through the link made in Awake, and money changes arrive in OnMoneyChange. Hide ends
 * the money registration and removes the queue's entry.
 */
#include "game/popups/popup_house.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/audio/music_system.h"
#include "game/city/city_parts.h"
#include "game/data/chd_index_table.h"
#include "game/data/house_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/popups/house_reset_ui.h"
#include "game/popups/item_runner.h"
#include "game/popups/unlock_info_ui.h"
#include "game/save/player_data_system.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

// Called by Hide and by the early exits of PopShow, since an entry left behind would stand for a
// popup that is not on screen.
void RemoveEntry() {
  if (UIStation* station = UIStation::Instance()) station->RemoveAction(eUI::House);
}

// The first parameter as text ("{0}"): a string, a C string or a number.
bool ReadId(const std::any& p, std::string& out) {
  // The pointer form of any_cast gives null on another type instead of throwing, so the types can
  // be tried in turn. Each return assigns first and then yields true through the comma; the int 7
  // becomes "7".
  if (auto* s = std::any_cast<std::string>(&p)) return out = *s, true;
  if (auto* c = std::any_cast<const char*>(&p)) return out = *c, true;
  if (auto* i = std::any_cast<int>(&p)) return out = std::to_string(*i), true;
  return false;
}

}  // namespace

void PopupHouse::PopShow(const std::vector<std::any>& parameters) {
  std::string id;
  if (parameters.empty() || !ReadId(parameters[0], id)) {
    engine::Log::Error("PopupHouse.PopShow: no house given");
    RemoveEntry();
    return;
  }
  PopupHouse* popup = UIStation::Canvas<PopupHouse>();
  if (!popup) {
    RemoveEntry();
    return;
  }
  popup->Show(id);
}

void PopupHouse::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  if (!popupGroup) popupGroup = n->Find("PopupGroup");
  if (!close) close = n->Find("PopupGroup/Close");
  if (!background) background = UIStation::Find<engine::Image>(n, "PopupGroup/House/Background");
  if (!houseTran) houseTran = n->Find("PopupGroup/House/HouseTran");
  if (!roof) roof = UIStation::Find<engine::Image>(n, "PopupGroup/House/HouseTran/Roof");
  if (!badgeRoot) badgeRoot = n->Find("PopupGroup/House/Badges");
  if (!runnerRoot) runnerRoot = n->Find("PopupGroup/Runners");
  // Cleared so that a repeated Awake cannot list the badges twice. The order of the child nodes
  // decides which badge is which, and a child without an Image leaves a null that RefreshBadges
  // skips.
  badges.clear();
  if (badgeRoot)
    for (size_t i = 0; i < badgeRoot->ChildCount(); ++i)
      badges.push_back(badgeRoot->Child(i)->GetComponent<engine::Image>());
  // The link outlives single openings, so both callbacks hold the popup weakly and ignore news
  // while it is closed.
  engine::Weak<PopupHouse> self(this);
  PlayerDataSystem::Instance()->SetHousePopupLink(
      {[self](bool available, int resetTimes) {
         if (PopupHouse* p = self.Get(); p && p->IsOpen()) p->ShowResetUI(available, resetTimes);
       },
       [self] {
         if (PopupHouse* p = self.Get(); p && p->IsOpen())
           p->OnMoneyChange(ValueSystem::Instance()->Money());
       }});
}

void PopupHouse::Start() {
  if (!close) return;
  auto* button = close->GetComponent<engine::Button>();
  engine::Weak<PopupHouse> self(this);
  if (button)
    button->onClick.AddListener([self] {
      if (PopupHouse* p = self.Get()) p->Close();
    });
}

// Asks HasInstance first so that teardown does not call on a singleton that is already gone. The
// empty link takes the popup's callbacks out of player data.
void PopupHouse::OnDestroy() {
  if (observingMoney_ && Singleton<ValueSystem>::HasInstance())
    ValueSystem::Instance()->UnRegisterMoney(this);
  observingMoney_ = false;
  if (Singleton<PlayerDataSystem>::HasInstance())
    PlayerDataSystem::Instance()->SetHousePopupLink({});
}

void PopupHouse::Show(const std::string& id) {
  GUIBase::Show();
  ValueSystem::Instance()->RegisterMoney(this);
  observingMoney_ = true;
  // The close button stays hidden until the scaling has finished, so a tap cannot close the popup
  // halfway through its opening.
  if (close) close->SetActive(false);
  engine::Weak<PopupHouse> self(this);
  ShowPopupScale(popupGroup, [self] {
    if (PopupHouse* p = self.Get(); p && p->close) p->close->SetActive(true);
  });
  houseID = id;
  const sHouseData data = ResourceStation::LoadJson<HouseTable>()[id];
  const engine::Color tint = city_parts::HouseColor(data.HexColor);
  if (roof) {
    // The colour goes to the roof and the background; the house picture keeps its own. Sprites are
    // named after the id: house "3" uses "3" and "3_Roof".
    roof->color = tint;
    roof->sprite = engine::Sprite("house", id + "_Roof");
  }
  if (background) background->color = tint;
  if (houseTran)
    if (auto* picture = houseTran->GetComponent<engine::Image>())
      picture->sprite = engine::Sprite("house", id);
  Refresh(id);
}

void PopupHouse::Refresh(const std::string& id) {
  // houseID is empty until the first Show, so a Refresh() without an id before that does nothing.
  if (id.empty()) return;
  houseID = id;  // the panels below work on the house refreshed
  RefreshBadges(id);
  RefreshRunners(ResourceStation::LoadJson<CHDIndexTable>().Doges(id));
  engine::Weak<PopupHouse> self(this);
  // The answer comes through a callback, which is why the popup is captured weakly.
  PlayerDataSystem::Instance()->CheckShowResetUI(id, [self](bool active, int times) {
    if (PopupHouse* p = self.Get()) p->ShowResetUI(active, times);
  });
  CheckShowUnlockInfo();
}

void PopupHouse::RefreshBadges(const std::string& id) {
  const int n = PlayerDataSystem::Instance()->HouseResetTimes(id);
  for (size_t i = 0; i < badges.size(); ++i) {
    if (!badges[i]) continue;
    // Badges earned show their own number and the others number 0: after 2 resets the row reads
    // badge1_S, badge2_S, then badge0_S.
    const int shown = static_cast<int>(i) < n ? static_cast<int>(i) + 1 : 0;
    badges[i]->sprite = engine::Sprite("icon", "badge" + std::to_string(shown) + "_S");
  }
  // A house without resets shows its picture large, over the badges' place.
  if (badgeRoot) badgeRoot->SetActive(n > 0);
  if (houseTran) {
    houseTran->SetLocalScale(n == 0 ? engine::Vec3{1.8f, 1.8f, 1} : engine::Vec3{1, 1, 1});
    houseTran->SetLocalPosition(n == 0 ? engine::Vec3{0, 340, 0} : engine::Vec3{0, 390, 0});
  }
}

// Creates row i at y = 250 - 180 * i, so the first four stand at 250, 70, -110 and -290. If the
// element cannot be loaded the slot stays empty, and the next RefreshRunners tries again.
void PopupHouse::LoadItem(size_t i) {
  if (!runnerRoot) return;
  auto* row = UIStation::LoadElement<ItemRunner>("ItemRunner", runnerRoot);
  if (!row) return;
  row->node()->SetLocalPosition({0, Firts_Y - Space_Y * static_cast<float>(i), 0});
  runners[i] = row;
}

// Rows are created when first needed and reused for later houses with new data. More than four
// doges enlarge the list of slots.
void PopupHouse::RefreshRunners(const std::vector<std::string>& doges) {
  if (doges.size() > runners.size()) runners.resize(doges.size());
  for (size_t i = 0; i < doges.size(); ++i) {
    if (!runners[i]) LoadItem(i);
    if (ItemRunner* row = runners[i].Get()) row->SetData(doges[i]);
  }
}

// Null without a popup group or when the element cannot be loaded. A panel that was destroyed
// empties the weak reference, and the next call creates another.
UnlockInfoUI* PopupHouse::UnlockInfo() {
  if (!unlockInfoUI && popupGroup) {
    if (auto* panel = UIStation::LoadElement<UnlockInfoUI>("UnlockInfoUI", popupGroup)) {
      panel->node()->SetLocalPosition({0, -220, 0});
      unlockInfoUI = panel;
    }
  }
  return unlockInfoUI.Get();
}

HouseResetUI* PopupHouse::ResetUI() {
  if (!resetUI && popupGroup) {
    if (auto* panel = UIStation::LoadElement<HouseResetUI>("HouseResetUI", popupGroup)) {
      panel->node()->SetLocalPosition({0, -220, 0});
      engine::Weak<PopupHouse> self(this);
      // Attached once, when the panel is created. It captures the popup and not an id, so it
      // resets the house shown at the time of the press.
      panel->SetAction([self] {
        if (PopupHouse* p = self.Get()) p->ResetHouse();
      });
      resetUI = panel;
    }
  }
  return resetUI.Get();
}

// Only a locked house creates the panel; otherwise a panel is hidden if there is one, without
// creating it just for that.
void PopupHouse::CheckShowUnlockInfo() {
  const HouseTable& table = ResourceStation::LoadJson<HouseTable>();
  if (table.ContainsKey(houseID) && PlayerDataSystem::Instance()->IsLockedHouse(houseID)) {
    if (UnlockInfoUI* panel = UnlockInfo()) {
      panel->SetData(table[houseID]);
      panel->Show(true);
    }
  } else if (UnlockInfoUI* panel = unlockInfoUI.Get()) {
    panel->Show(false);
  }
}

void PopupHouse::ShowResetUI(bool active, int resetTimes) {
  if (active) {
    if (HouseResetUI* panel = ResetUI()) {
      // Previews the badge the next reset would earn: with 0 resets so far it is "badge1".
      panel->SetData(houseID, "badge" + std::to_string(resetTimes + 1));
      panel->Show(true);
    }
  } else if (HouseResetUI* panel = resetUI.Get()) {
    panel->Show(false);
  }
}

// The order matters: the saved reset comes first because the recalculation and the refresh both
// follow from it. Refresh comes last and draws the new badge.
void PopupHouse::ResetHouse() {
  if (HouseResetUI* panel = resetUI.Get()) panel->Show(false);
  PlayerDataSystem::Instance()->ResetHouse(houseID);
  // The house's doges run for less and pay more from now on.
  ValueSystem::Instance()->ReCalcRewardBase(
      ResourceStation::LoadJson<HouseTable>().CityID(houseID));
  Refresh(houseID);
}

// The amount is not needed here, as the rows refresh themselves.
void PopupHouse::OnMoneyChange(const BigNumber& /*money*/) {
  for (auto& r : runners)
    if (ItemRunner* row = r.Get()) row->Refresh();
}

void PopupHouse::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupHouse::Hide() {
  GUIBase::Hide();
  // The flag lets Hide and a later OnDestroy both run while the observer is unregistered only
  // once.
  if (observingMoney_) ValueSystem::Instance()->UnRegisterMoney(this);
  observingMoney_ = false;
  // The purchase panel listens to money and level only while the popup shows it.
  if (UnlockInfoUI* panel = unlockInfoUI.Get()) panel->Show(false);
  RemoveEntry();
}

}  // namespace game
