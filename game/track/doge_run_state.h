// The lap state machine of a doge: the departure path (ReadyState), the four segments of the
// track, the short run to the pay mark (ToTheEnd) and None. Each transition ends the old state,
// makes a new state object and starts it.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace game {

class DogeRun;

// Shares the numbers 0 to 4 with eAnimalRunState.
enum class eDogeRunState : int {
  None = 0,
  StraightUp = 1,
  UpperCircle = 2,
  StraightDown = 3,
  DownCircle = 4,
  ReadyState = 5,
  ToTheEnd = 6,
};

class aDogeRunState {
 public:
  explicit aDogeRunState(DogeRun* run) : dogeRun(run) {}
  virtual ~aDogeRunState() = default;
  virtual eDogeRunState State() const { return eDogeRunState::None; }
  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;

  DogeRun* dogeRun;
};

// None: does nothing.
class DogRunSate : public aDogeRunState {
 public:
  using aDogeRunState::aDogeRunState;
  void StateStart() override {}
  void StateUpdate() override {}
  void StateEnd() override {}
};

// Walking the departure path from the house onto the right straight.
class ReadySetState : public DogRunSate {
 public:
  using DogRunSate::DogRunSate;
  eDogeRunState State() const override { return eDogeRunState::ReadyState; }
  void StateStart() override;
  void StateEnd() override;

  std::vector<engine::Vec3> points;
  float tweenTime = 1;
};

class StraightUpRunState : public DogRunSate {
 public:
  using DogRunSate::DogRunSate;
  eDogeRunState State() const override { return eDogeRunState::StraightUp; }
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;
};

class UpperCircleRunState : public DogRunSate {
 public:
  using DogRunSate::DogRunSate;
  eDogeRunState State() const override { return eDogeRunState::UpperCircle; }
  void StateUpdate() override;
  void StateEnd() override;
};

class StraightDownRunState : public DogRunSate {
 public:
  using DogRunSate::DogRunSate;
  eDogeRunState State() const override { return eDogeRunState::StraightDown; }
  void StateUpdate() override;
  void StateEnd() override;
};

class DownCircleRunState : public DogRunSate {
 public:
  using DogRunSate::DogRunSate;
  eDogeRunState State() const override { return eDogeRunState::DownCircle; }
  void StateUpdate() override;
  void StateEnd() override;
};

// Up the right straight to the pay mark, then pay and leave.
class ToTheEnd : public DogRunSate {
 public:
  using DogRunSate::DogRunSate;
  eDogeRunState State() const override { return eDogeRunState::ToTheEnd; }
  void StateUpdate() override;
  void StateEnd() override;
};

class DogeRunStateContext {
 public:
  explicit DogeRunStateContext(DogeRun* run);
  ~DogeRunStateContext();

  eDogeRunState StateNow() const { return state ? state->State() : eDogeRunState::None; }
  void SetState(eDogeRunState next);
  void StateUpdate();

  DogeRun* dogeRun;
  std::unique_ptr<aDogeRunState> state;

 private:
  // States replaced while one of their own calls may still be running; freed at the next update.
  std::vector<std::unique_ptr<aDogeRunState>> retired_;
};

}  // namespace game
