// DogeRun: one doge running one lap. The spawner gives it its doge, its city's track height and
// its house's position (SetData), sends it down the departure path (Departure), and it then runs
// the lap, pays its profit with a floating label and a puff, and goes back to the pool. A tap
// doubles its speed for one second after the last tap; the cat event doubles it while active.
//
//   DogeRun* run = PoolSystem::Instance()->Get<DogeRun>(eBundle::game, "DogeRun", nullptr);
//   run->SetData(eBundle::dogerun1_1, "Doge1_1_1", cityY, houseY, "FF3232");
//   run->Departure(housePos);
//   run->SetAction([this] { DogeDepartured(); });
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/routine/routine.h"
#include "engine/tween/tween.h"
#include "game/base/big_number.h"
#include "game/camera/tappable.h"
#include "game/data/e_bundle.h"
#include "game/economy/value_observers.h"
#include "game/events/cool_down_core.h"
#include "game/track/animal_run.h"
#include "game/track/dog_speed_state.h"
#include "game/track/doge_run_state.h"

namespace game {

class DogeRun : public AnimalRun,
                public ISpeedLevelObserver,
                public ICoolDownObserver,
                public engine::IPointerDownHandler,
                public iTappable {
 public:
  DogeRun();
  void OnTap(engine::PointerEventData& e) override { OnPointerDown(e); }
  ~DogeRun() override;

  // Scale of the running body on each axis.
  static constexpr float BODY_SCALE = 1.5f;
  // Times BODY_SCALE for the doge table's size classes 0, 1 and 2.
  static constexpr float SIZE_SCALE[3] = {0.95f, 1.12f, 1.32f};
  // Height of the pay label above the doge.
  static constexpr float LABEL_HEIGHT = 3.f;
  // Seconds the tap boost lasts after the last tap.
  static constexpr float SPEED_UP_SECONDS = 1.f;

  std::string DogeID;
  BigNumber priceBase;          // lap pay base, fixed when the lap starts
  float speedMultiple = 1;      // the doge's speed times its city's run-speed factor
  bool IsClickSpeedUp = false;  // the tap boost is acting on the motion
  bool IsCatActive = false;

  std::unique_ptr<DogeRunStateContext> dogeRunStateContext;

  bool IsClickDogSpeedUp() const { return isClickDogSpeedUp; }
  void SetIsClickDogSpeedUp(bool value) { isClickDogSpeedUp = value; }
  float speedUpSeconds = 0;  // seconds left in the tap window

  // ---- read-only properties ----
  std::string DogeRunID() const { return DogeID + "_Run"; }
  float ClickSpeedUpValue() const { return IsClickSpeedUp ? speedMultiple : 0.f; }
  float CatActiveValue() const { return IsCatActive ? speedMultiple : 0.f; }
  // The base step and turn times speedMultiple (x1), with the tap boost or the cat (x2), both (x3).
  engine::Vec3 Translation() const override;
  float Angle() const override;
  // The departure path, and the seconds it takes (boosts do not shorten it).
  std::vector<engine::Vec3> GetPath() { return trackPlanner.GetPath(); }
  float GetTweenTime() const { return trackPlanner.Distance() / (moveSpeed * speedMultiple); }

  // ---- a lap ----
  // bundle: the city's running-body bundle; centerY: the city's height; housePosY: the house's
  // height; trailColor: "RRGGBB".
  void SetData(eBundle bundle, const std::string& dogeID, float centerY, float housePosY,
               const std::string& trailColor);
  // Starts the departure path one unit right of the house.
  void Departure(engine::Vec2 housepos);
  void LoadRunObject(eBundle bundle, const std::string& dogeRunID);

  void SetState(eDogeRunState state);
  void SetSpeedUpState(eDogSpeedState state);
  eDogeRunState LapState() const { return dogeRunStateContext->StateNow(); }
  eDogSpeedState SpeedState() const;

  using AnimalRun::SetRunEndPosition;
  // ReadyState: on the starting point facing up; others as AnimalRun.
  void SetRunEndPosition(eDogeRunState runState);

  // Whether the trail shows: boosted (or the cat) and not on the departure path.
  bool ShowSpeedUp(bool show) const;
  void CheckSpeedUp(bool show) override;

  // Pays the lap: sound, effect, label and money.
  void GetProfit();

  // ---- segments (each moves, then changes state at the segment's end) ----
  void RunStraightUp() override;
  void RunStraightDown() override;
  void RunUpperCircle() override;
  void RunDownCircle() override;
  void MoveOut() override;

  void UpdateDo() override;

  // ---- observers and input ----
  void OnSpeedLevelChange(int cityID) override;
  void OnCD(eCoolDownStateNow stateNow, std::type_index type) override;
  void OnPointerDown(engine::PointerEventData& e) override;

  // The departure tween while it runs.
  engine::Tween departureTween;

  // Engine hooks.
  void Start() override;
  void OnDestroy() override;

  std::unique_ptr<game::DogSpeedStateContext> DogSpeedStateContext;

 private:
  engine::Routine SpeedUPInTime();
  float SpeedFactor() const { return speedMultiple + ClickSpeedUpValue() + CatActiveValue(); }

  bool isClickDogSpeedUp = false;
  bool registered_ = false;
  CoolDownSystem* catSystem_ = nullptr;  // where this doge registered for cat changes
  engine::Handle speedUpRoutine_;
};

}  // namespace game
