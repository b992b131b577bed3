/*
 * Creates the cities, stacks them upwards and tracks the current one. ChangeCity registers the
 * city above for upward camera moves and the one below for downward moves. When either finds the
 * camera past its point it calls ChangeCity in turn, which moves the watch along with the
 * scrolling. Purchases enter through UnlockHosue and go on to the city concerned.
 */
#include "game/city/city_controller.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "game/base/game_session.h"
#include "game/camera/main_camera.h"
#include "game/city/city.h"
#include "game/data/resource_station.h"
#include "game/save/player_data_system.h"
#include "game/services/analytics_system.h"

namespace game {

void CityController::Awake() { Camera(); }

iCameraSubject* CityController::Camera() {
  // The search is repeated on later calls until a camera turns up, so a controller that wakes
  // before the camera still finds it.
  if (!handMoveCamera)
    if (engine::Scene* scene = engine::SceneManager::Active())
      if (game::MainCamera* cam = scene->FindFirst<game::MainCamera>(true)) handMoveCamera = cam;
  return handMoveCamera;
}

int CityController::LastUnlockCity() const {
  // Stays 0, which is no city's id, when none is unlocked.
  int last = 0;
  for (const auto& [id, city] : cities)
    if (city && !PlayerDataSystem::Instance()->IsLockedCity(id) && id > last) last = id;
  return last;
}

float CityController::LastUnlockCityPosY() const {
  // Starting at 0 means the answer is never below 0, even with no unlocked city.
  float last = 0;
  for (const auto& [id, city] : cities)
    if (city && !PlayerDataSystem::Instance()->IsLockedCity(id))
      last = std::max(last, city->node()->Position().y);
  return last;
}

void CityController::Initialize() {
  // A repeated call keeps the existing cities and just announces the current one again.
  if (cities.empty()) IniCities();
  ChangeCity(currCityID);
}

void CityController::IniCities() {
  for (int i = 0, count = ContentCounts::Cities(); i < count; ++i) {
    engine::Node* n = ResourceStation::LoadSceneObject(eBundle::city, "City", node());
    City* city = n ? n->GetComponent<City>() : nullptr;
    if (!city) {
      engine::Log::Error("the city template is missing from bundle city");
      if (n) n->Destroy();
      continue;
    }
    // Ids start at 1 but heights at 0: city 3 stands at twice SPACE_Y. A template that fails to
    // load leaves a gap and does not shift the cities after it.
    n->SetLocalPosition({0, SPACE_Y * static_cast<float>(i), 0});
    n->SetLocalRotation(0);
    // Set before Initialize so that the city knows its controller from the start.
    city->cityCtrl = this;
    city->Initialize(i + 1);
    cities[i + 1] = city;
  }
}

City* CityController::GetCity(int cityID) const {
  auto it = cities.find(cityID);
  return it == cities.end() ? nullptr : it->second;
}

void CityController::ChangeCity(int cityID) {
  LetsRemove(cityID);
  const int old = currCityID;
  // Going from 2 to 3, city 3 stops watching and so does city 1, the old lower neighbour; then 4
  // is registered for Up and 2 for Down. Beyond either end GetCity gives nullptr and the call does
  // nothing.
  if (old < cityID) LetsRemove(old - 1);
  if (old > cityID) LetsRemove(old + 1);
  LetsRegister(eDirection::Up, cityID + 1);
  LetsRegister(eDirection::Down, cityID - 1);
  // Updated before the session is told, so code reached from there already sees the new city.
  currCityID = cityID;
  if (iGameSession* g = iGameSession::Current()) g->ChangeCity(cityID);
}

void CityController::LetsRegister(eDirection dir, int cityID) {
  City* city = GetCity(cityID);
  iCameraSubject* cam = Camera();
  if (city && cam) cam->Register(dir, city);
}

void CityController::LetsRemove(int cityID) {
  City* city = GetCity(cityID);
  iCameraSubject* cam = Camera();
  if (city && cam) cam->Remove(city);
}

void CityController::UnlockHosue(int cityID, const std::string& houseID) {
  engine::Log::Info(fmt::format("cityID = {0}, houseID = {1}", cityID, houseID));
  if (City* city = GetCity(cityID)) city->UnlockHouse(houseID);
  // The id is captured by value, so the callback does not depend on the caller's string.
  AnalyticsSystem::SendAnalytics([houseID] { AnalyticsSystem::UnlockHouse(houseID); });
}

}  // namespace game
