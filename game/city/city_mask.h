// CityMask: the cover over a locked city. It shows the level the city needs, offers two
// rewarded videos when the player is within three levels of it and could buy the city's first
// house within a few minutes (an early unlock never opens an empty city for long), and the
// unlock button once the level is reached (or the videos are watched); the button reacts only
// while the player has the money the city asks for, and unlocking spends none of it.
#pragma once

#include "engine/core/component.h"
#include "game/data/city_table.h"
#include "game/economy/value_observers.h"

namespace engine {
class Collider2D;
class Node;
class WorldText;
}  // namespace engine

namespace game {

class CityMask : public engine::Component, public ILevelObserver, public IMoneyObserver {
 public:
  // Videos that open the unlock early.
  static constexpr int UnlockCondition = 2;
  // The videos are offered once the city's first house is affordable within this many minutes
  // of the player's income (and its level is reached).
  static constexpr int FIRST_HOUSE_SOON_MINUTES = 3;

  // Scene references, found by name when the mask is created: "Locked" (with "Locked/Level"),
  // "PlayAds" (with "PlayAds/PlayTimes"), "Unlock" (with "Unlock/Text" and "Unlock/Cost").
  engine::Node* locked = nullptr;
  engine::WorldText* level = nullptr;
  engine::Node* playAds = nullptr;
  engine::WorldText* playTimes = nullptr;
  engine::Node* unlock = nullptr;
  engine::WorldText* unlockSdfText = nullptr;
  engine::WorldText* unlockCost = nullptr;
  engine::Collider2D* boxCollider = nullptr;
  sCityData cityData;
  int cityID = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize(int id, const sCityData& data);
  void OnLevelChange(int lv) override;
  void OnMoneyChange(const BigNumber& money) override;
  // The unlock button: marks the city unlocked in the saved game (no money is spent).
  void Unlock();
  // The video button.
  void PlayClick();
  void AdsCallBack();
  void CanUnlockLayout();
  void Unlocked();

  bool IsUnlocked() const { return unlocked_; }
  // Whether a player of this level and money could buy the city's first house soon after.
  bool FirstHouseSoon(int lv, const BigNumber& money) const;

 private:
  void RefreshVideoOffer(int lv, const BigNumber& money);
  void StopObserving();
  bool observing_ = false;
  bool unlocked_ = false;
};

}  // namespace game
