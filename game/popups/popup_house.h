// PopupHouse: the house popup. The house's picture in its colour with its reset badges, one row
// per doge of the house (the doge shop), the purchase panel while the house is locked and the
// reset panel once every doge is fully upgraded. Queued as eUI::House with {houseID}.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/economy/value_observers.h"
#include "game/ui/gui_base.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class HouseResetUI;
class ItemRunner;
class UnlockInfoUI;

class PopupHouse : public GUIBase, public IMoneyObserver {
 public:
  static constexpr float Firts_Y = 250;
  static constexpr float Space_Y = 180;

  // Scene references, found by name when the popup is created ("PopupGroup",
  // "PopupGroup/Close", "PopupGroup/House/Background", "PopupGroup/House/HouseTran/Roof",
  // "PopupGroup/House/HouseTran", "PopupGroup/House/Badges", "PopupGroup/Runners").
  engine::Node* popupGroup = nullptr;
  engine::Node* close = nullptr;
  engine::Image* roof = nullptr;
  engine::Image* background = nullptr;
  engine::Node* houseTran = nullptr;
  engine::Node* badgeRoot = nullptr;
  std::vector<engine::Image*> badges;
  engine::Node* runnerRoot = nullptr;
  std::vector<engine::Weak<ItemRunner>> runners = std::vector<engine::Weak<ItemRunner>>(4);
  engine::Weak<HouseResetUI> resetUI;
  engine::Weak<UnlockInfoUI> unlockInfoUI;
  std::string houseID;

  // The queue's entry: [houseID].
  static void PopShow(const std::vector<std::any>& parameters);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  using GUIBase::Show;
  void Show(const std::string& id);
  void Refresh(const std::string& id);
  void Refresh() { Refresh(houseID); }
  void RefreshBadges(const std::string& id);
  void RefreshRunners(const std::vector<std::string>& doges);
  void CheckShowUnlockInfo();
  void ShowResetUI(bool active, int resetTimes);
  void ResetHouse();
  void OnMoneyChange(const BigNumber& money) override;
  void Close();
  void Hide() override;

  // The panels, created on first use.
  UnlockInfoUI* UnlockInfo();
  HouseResetUI* ResetUI();
  ItemRunner* Runner(size_t i) const { return i < runners.size() ? runners[i].Get() : nullptr; }

 private:
  void LoadItem(size_t i);
  bool observingMoney_ = false;
};

}  // namespace game
