// Cloner: the doge spawner of a house. It keeps one doge waiting at the door, counts down the
// city's countdown, and when the countdown has run out and the previous doge has reached the
// track it releases the waiting doge as a DogeRun and brings the next one to the door. Doges
// take turns in table order; a tap on the house (or the cat event) releases the waiting doge at
// once. Until the tutorial's tap tip is done the first doge waits for a tap.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/base/update_system.h"
#include "game/data/e_bundle.h"
#include "game/save/player_data_system.h"

namespace engine {
class Node;
class PointerListener;
}  // namespace engine

namespace game {

class House;

class Cloner : public engine::Component, public iUpdate, public iPlayerHouseObsever {
 public:
  // Local heights in the house's frame: where a new waiting doge pops up, and where it rests.
  static constexpr float BornPointY = 0.6f;
  static constexpr float WaitPointY = -0.4f;
  static constexpr float WAIT_DOGE_SCALE = 0.6f;
  static constexpr float WAIT_TWEEN_SECONDS = 0.3f;
  // The tutorial's first doge waits this long unless tapped; the step ends after this many
  // taps and departures (five pairs).
  static constexpr float TUTORIAL_WAIT_SECONDS = 8.f;
  static constexpr int TUTORIAL_CLICK_COUNT = 10;

  engine::Node* thisObject = nullptr;  // the spawner's object; the component's node if unset
  engine::Node* city = nullptr;        // node of the City holding the house
  House* house = nullptr;
  std::string dogeID;                       // the doge waiting at the door
  int Index = -1;                           // its place in allowedRunDoges
  engine::Weak<engine::Node> waitDoge;      // the waiting doge's model
  eBundle bundle = eBundle::doge1_1;        // waiting models of this city
  eBundle bundleRun = eBundle::dogerun1_1;  // running bodies of this city
  std::vector<std::string> allowedRunDoges;
  float cd_time = 0;          // seconds before the waiting doge may leave
  engine::Handle disposable;  // the start timer
  const std::vector<std::string> ListTrailColor = {"FF3232", "FF9000", "FFF600", "2AFF00",
                                                   "00FF9C", "5CFFF5", "259BFF", "4D5EFF",
                                                   "CC00FF", "FE82FF"};
  std::vector<std::string> ListTrailColorLeft;
  engine::Tween TweenerWaitDog;
  engine::Tween TweenerWaitPoint;
  bool departure = false;               // the waiting doge may leave
  int clickCount = 0;                   // the tutorial's taps and departures
  std::function<void()> Check = [] {};  // after each departure

  // ---- iUpdate ----
  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  void UpdateDo() override;

  // ---- iPlayerHouseObsever ----
  void RefreshHouse(const std::string& houseID) override;

  // A tap on the house: releases a ready doge on the next frame.
  void onDown(engine::Node* sceneObject);
  // Releases the waiting doge at once.
  void Departure();
  // The tutorial's hooks.
  void TutorialonDown(engine::Node* sceneObject);
  void CheckClickCount();

  void CheckCatAct();
  void CoutDowTime();
  void NewDogeRun();
  void DogeDepartured();
  void NextDogeWait();
  void NextDogeID();
  void LoadWaitDoge(const std::string& id);
  void RecoverWaitDoge();
  std::string GetRandomColor();

  int CityID() const;
  float CityPosY() const;

  // Engine hooks.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void FindCity();
  void ClearTutorialListener();

  engine::PointerListener* listener_ = nullptr;
  int tutorialListener_ = 0;
  int downListener_ = 0;
  bool started_ = false;   // registered as a house observer
  bool spawning_ = false;  // past its first frame: sends doges out
};

}  // namespace game
