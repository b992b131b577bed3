// RabbitRun: the rabbit, a pacer that runs itself. One rabbit lives for the whole game and
// alternates between hiding (off the map, not tappable) for 30 to 59 seconds and running the
// track of the highest unlocked city for 10 to 14 seconds. It first shows up once the tap tip
// of the tutorial is done. A tap pays a bonus and sends it back into hiding.
//
//   PoolSystem::Instance()->Get<RabbitRun>(eBundle::game, "RabbitRun", nullptr);  // at start
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/routine/routine.h"
#include "game/data/e_bundle.h"
#include "game/track/animal_run.h"
#include "game/track/animal_run_state.h"

namespace engine {
class Collider2D;
}  // namespace engine

namespace game {

class RabbitRun;

enum class eRabbitState : int { None = 0, Idle = 1, Hide = 2 };

class IRabbitState {
 public:
  explicit IRabbitState(game::RabbitRun* run) : RabbitRun(run) {}
  virtual ~IRabbitState() = default;
  virtual eRabbitState State() const = 0;
  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;

  game::RabbitRun* RabbitRun;
};

// On the track and tappable; goes into hiding after 10 to 14 seconds.
class RabbitStateIdle : public IRabbitState {
 public:
  using IRabbitState::IRabbitState;
  // A dropped state's routine never runs on.
  ~RabbitStateIdle() override { RunCoutoutine.Dispose(); }
  eRabbitState State() const override { return eRabbitState::Idle; }
  void StateStart() override;
  void StateUpdate() override {}
  void StateEnd() override;

  engine::Handle RunCoutoutine;

 private:
  engine::Routine Timing();
};

// Off the map and not tappable; shows up 30 to 59 seconds after the tap tip is done.
class RabbitStateHide : public IRabbitState {
 public:
  using IRabbitState::IRabbitState;
  // A dropped state's routine never runs on.
  ~RabbitStateHide() override { RunCoutoutine.Dispose(); }
  eRabbitState State() const override { return eRabbitState::Hide; }
  void StateStart() override;
  void StateUpdate() override {}
  void StateEnd() override;

  engine::Handle RunCoutoutine;

 private:
  engine::Routine Timing();
};

class RabbitStateContext {
 public:
  explicit RabbitStateContext(game::RabbitRun* run) : RabbitRun(run) {}
  ~RabbitStateContext();

  eRabbitState StateNow() const { return RabbitState ? RabbitState->State() : eRabbitState::None; }
  // Idle makes the on-track state; any other value the hidden state.
  void SetState(eRabbitState next);
  void StateUpdate();

  std::unique_ptr<IRabbitState> RabbitState;
  game::RabbitRun* RabbitRun;

 private:
  std::vector<std::unique_ptr<IRabbitState>> retired_;
};

class RabbitRun : public AnimalRun, public engine::IPointerDownHandler {
 public:
  RabbitRun();
  ~RabbitRun() override;

  static constexpr float SPEED_FACTOR = 1.5f;
  static constexpr float BODY_SCALE = 0.8f;
  static constexpr const char* BODY_ID = "RabbitRun1_1";
  // The tap bonus in reward bases of the highest unlocked city (times the profit multiple).
  static constexpr int REWARD_TIMES = 3;
  // Seconds in hiding and on the track, both ends included.
  static constexpr int HIDE_MIN_SECONDS = 30;
  static constexpr int HIDE_MAX_SECONDS = 59;
  static constexpr int IDLE_MIN_SECONDS = 10;
  static constexpr int IDLE_MAX_SECONDS = 14;

  engine::Collider2D* boxCollider = nullptr;  // what the player taps (set by the template)
  std::unique_ptr<AnimalRunStateContext> animalRunStateContext;
  std::unique_ptr<game::RabbitStateContext> RabbitStateContext;

  // Onto the track of the highest unlocked city at the start of a random segment.
  void SetData();
  // Off the map but kept: smoke, body back to the pool, root inactive, out of the update loop.
  void MoveOut() override;
  void LoadRunObject(eBundle bundle, const std::string& id);
  // The tap bonus; then into hiding.
  void GetProfit();

  eAnimalRunState LapState() const { return animalRunStateContext->GetState(); }
  void SetState(eAnimalRunState state) { animalRunStateContext->SetState(state); }
  eRabbitState RabbitStateNow() const { return RabbitStateContext->StateNow(); }
  void SetRabbitState(eRabbitState state) { RabbitStateContext->SetState(state); }

  engine::Vec3 Translation() const override;
  float Angle() const override;
  void RunStraightUp() override;
  void RunUpperCircle() override;
  void RunStraightDown() override;
  void RunDownCircle() override;

  void UpdateDo() override;
  void OnPointerDown(engine::PointerEventData& e) override;

  // Engine hooks.
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Handle lastSibling_;
};

}  // namespace game
