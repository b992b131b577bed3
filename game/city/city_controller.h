// CityController: builds the three cities of the map at start-up (city 1 at the bottom, the next
// one 26 units above), knows the current city (the one the camera shows) and keeps the cities
// next to it watching the camera, so the current city follows the scrolling.
#pragma once

#include <map>
#include <string>

#include "engine/core/component.h"
#include "game/base/world_layout.h"
#include "game/camera/camera_observers.h"
#include "game/data/content_counts.h"

namespace game {

class City;

class CityController : public engine::Component {
 public:
  static constexpr float SPACE_Y = CITY_SPACE_Y;

  int currCityID = 1;
  // The camera watcher (MainCamera); taken from GameSystem when not set.
  iCameraSubject* handMoveCamera = nullptr;
  std::map<int, City*> cities;

  int CurrCityID() const { return currCityID; }
  // The height of the top city.
  static float LastestCityPosY() { return ContentCounts::LastCityPosY(); }
  // The largest ID among unlocked cities (0 when none is).
  int LastUnlockCity() const;
  // The largest world height among unlocked cities (0 when none is).
  float LastUnlockCityPosY() const;

  void Awake() override;
  // IniCities, then ChangeCity(currCityID). Called once by GameSystem.Initialize.
  void Initialize();
  void IniCities();
  void ChangeCity(int cityID);
  void LetsRegister(eDirection dir, int cityID);
  void LetsRemove(int cityID);
  // A house was bought: the city swaps its sign for the house.
  void UnlockHosue(int cityID, const std::string& houseID);

  City* GetCity(int cityID) const;
  iCameraSubject* Camera();
};

}  // namespace game
