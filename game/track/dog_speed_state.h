// The speed state machine of a doge: Idle, or SpeedUp while the tap window is open. The motion
// boost (DogeRun::IsClickSpeedUp) follows the window one frame later.
#pragma once

#include <memory>
#include <vector>

namespace game {

class DogeRun;

enum class eDogSpeedState : int { None = 0, Idle = 1, SpeedUp = 2 };

class IDogSpeedState {
 public:
  explicit IDogSpeedState(game::DogeRun* run) : DogeRun(run) {}
  virtual ~IDogSpeedState() = default;
  virtual eDogSpeedState State() const = 0;
  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;

  game::DogeRun* DogeRun;
};

class DogSpeedStateIdle : public IDogSpeedState {
 public:
  using IDogSpeedState::IDogSpeedState;
  eDogSpeedState State() const override { return eDogSpeedState::Idle; }
  void StateStart() override {}
  void StateUpdate() override;
  void StateEnd() override {}
};

class DogSpeedStateSpeedUp : public IDogSpeedState {
 public:
  using IDogSpeedState::IDogSpeedState;
  eDogSpeedState State() const override { return eDogSpeedState::SpeedUp; }
  void StateStart() override;
  void StateUpdate() override;
  void StateEnd() override;
};

class DogSpeedStateContext {
 public:
  explicit DogSpeedStateContext(game::DogeRun* run);
  ~DogSpeedStateContext();

  eDogSpeedState StateNow() const { return DogSpeedState->State(); }
  void SetState(eDogSpeedState next);
  void StateUpdate();

  std::unique_ptr<IDogSpeedState> DogSpeedState;
  game::DogeRun* DogeRun;

 private:
  std::vector<std::unique_ptr<IDogSpeedState>> retired_;
};

}  // namespace game
