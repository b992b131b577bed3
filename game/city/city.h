// City: one city of the map. Its node's world height is the centre height of the city's track.
// It lays out its land slots (a house or a sale sign on each), covers itself with a mask while
// locked, follows the camera to become the current city, plays the upgrade effects, and turns
// its start arch to the running boosts.
#pragma once

#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/camera/camera_observers.h"
#include "game/data/city_table.h"
#include "game/economy/value_observers.h"
#include "game/events/cool_down_core.h"

namespace engine {
class Animator;
class Node;
class SpriteRenderer;
}  // namespace engine

namespace game {

class CityController;
class CityMask;
class TimedEvents;
class House;
class SaleSign;

class City : public engine::Component,
             public iCameraObserver,
             public ICountDownLevelObserver,
             public IPriceLevelObserver,
             public ISpeedLevelObserver,
             public ICoolDownObserver {
 public:
  // The arch's clips.
  static constexpr const char* Anime2X = "2X_Show";
  static constexpr const char* AnimeNormal = "Idle";

  // Scene references, found by name under the city when it is created ("Background", "Lands",
  // "MoveDownPoint", "MoveUpPoint", "Arch").
  int cityID = 1;
  engine::SpriteRenderer* background = nullptr;
  engine::Node* lands = nullptr;
  engine::Node* MoveDownPoint = nullptr;
  engine::Node* MoveUpPoint = nullptr;
  engine::SpriteRenderer* spriteArch = nullptr;
  engine::Animator* arch = nullptr;
  std::vector<House*> houses;
  std::map<std::string, SaleSign*> salesigns;
  CityController* cityCtrl = nullptr;
  std::string NowPlaying;

  int CityID() const { return cityID; }
  // A boost that doubles or multiplies the profit runs (no game service: none).
  static bool IsAnythingActive();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Names the city, tints its background, loads its decoration, houses and signs, and its mask
  // while it is locked.
  void Initialize(int id);
  // Swaps the sale sign of a house just bought for the house.
  void UnlockHouse(const std::string& houseID);

  void ChekPosition(eDirection dir, engine::Vec3 cameraPos) override;
  void OnSpeedLevelChange(int id) override;
  void OnPriceLevelChange(int id) override;
  void OnCountDownLevelChange(int id) override;
  void OnCD(eCoolDownStateNow stateNow, std::type_index type) override;
  // One frame later: the arch plays "2X_Show" while a profit boost runs in an unlocked city,
  // "Idle" otherwise.
  engine::Routine DelayPlayAnime();

  // The mask over the city while it is locked (nullptr once unlocked or when never locked).
  CityMask* Mask() const { return mask_.Get(); }
  bool IsLocked() const;
  CityController* Controller();

 private:
  void Initial_Lands();
  House* LoadHouse(const std::string& houseID, engine::Node* slot);
  void LoadMask(const sCityData& data);
  void PlayEffect(const char* bundleName, const char* name, engine::Vec3 at);

  engine::Weak<CityMask> mask_;
  // The events this city registered with (still theirs while they are the current ones).
  const TimedEvents* events_ = nullptr;
  bool observing_ = false;
};

}  // namespace game
