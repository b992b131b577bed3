// RabbitRun: the rabbit, a pacer that runs itself. One rabbit lives for the whole game and
// alternates between hiding (off the map, not tappable) for 30 to 59 seconds and running the
// track of the highest unlocked city for 10 to 14 seconds. It first shows up once the tap tip
// of the tutorial is done. A tap pays a bonus and sends it back into hiding.
//
//   PoolSystem::Instance()->Get<RabbitRun>(eBundle::game, "RabbitRun", nullptr);  // at start
#pragma once

#include <memory>
#include <vector>

#include "engine/routine/routine.h"
#include "game/track/animal_lap_run.h"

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

// A state that runs one timing routine, started with the state and never running on once the
// state is dropped.
class RabbitTimedState : public IRabbitState {
 public:
  using IRabbitState::IRabbitState;
  ~RabbitTimedState() override { RunCoutoutine.Dispose(); }
  void StateUpdate() override {}

  engine::Handle RunCoutoutine;
};

// On the track and tappable; goes into hiding after 10 to 14 seconds.
class RabbitStateIdle : public RabbitTimedState {
 public:
  using RabbitTimedState::RabbitTimedState;
  eRabbitState State() const override { return eRabbitState::Idle; }
  void StateStart() override;
  void StateEnd() override;

 private:
  engine::Routine Timing();
};

// Off the map and not tappable; shows up 30 to 59 seconds after the tap tip is done.
class RabbitStateHide : public RabbitTimedState {
 public:
  using RabbitTimedState::RabbitTimedState;
  eRabbitState State() const override { return eRabbitState::Hide; }
  void StateStart() override;
  void StateEnd() override;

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

class RabbitRun : public TappableAnimalRun {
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
  std::unique_ptr<game::RabbitStateContext> RabbitStateContext;

  // Onto the track of the highest unlocked city at the start of a random segment.
  void SetData() override;
  // Off the map but kept: smoke, body back to the pool, root inactive, out of the update loop.
  void MoveOut() override;
  // The tap bonus; then into hiding.
  void GetProfit();

  eRabbitState RabbitStateNow() const { return RabbitStateContext->StateNow(); }
  void SetRabbitState(eRabbitState state) { RabbitStateContext->SetState(state); }

  void UpdateDo() override;
  void OnPointerDown(engine::PointerEventData& e) override;

  // Engine hooks.
  void Start() override;
};

}  // namespace game
