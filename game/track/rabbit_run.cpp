#include "game/track/rabbit_run.h"

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/input/collider2d.h"
#include "game/base/game_session.h"
#include "game/base/update_system.h"
#include "game/data/pool_system.h"
#include "game/tutorial/tutorial_system.h"

namespace game {

// ---- rabbit states ---------------------------------------------------------------------------

void RabbitStateHide::StateStart() {
  if (RabbitRun->boxCollider) RabbitRun->boxCollider->SetEnabled(false);
  RunCoutoutine = engine::Routines::Start(Timing(), RabbitRun);
}

engine::Routine RabbitStateHide::Timing() {
  const int seconds = engine::Random::Range(game::RabbitRun::HIDE_MIN_SECONDS,
                                            game::RabbitRun::HIDE_MAX_SECONDS + 1);
  // The hidden spell counts from the frame on which the tap tip is found done.
  while (!TutorialSystem::Instance()->HadTip(eFeatureTip::Click)) co_await engine::NextFrame{};
  co_await engine::Seconds(seconds);
  RabbitRun->SetRabbitState(eRabbitState::Idle);
}

void RabbitStateHide::StateEnd() {
  RunCoutoutine.Dispose();
  if (RabbitRun->boxCollider) RabbitRun->boxCollider->SetEnabled(true);
}

void RabbitStateIdle::StateStart() {
  RunCoutoutine = engine::Routines::Start(Timing(), RabbitRun);
  RabbitRun->SetData();
}

engine::Routine RabbitStateIdle::Timing() {
  const int seconds = engine::Random::Range(game::RabbitRun::IDLE_MIN_SECONDS,
                                            game::RabbitRun::IDLE_MAX_SECONDS + 1);
  co_await engine::Seconds(seconds);
  RabbitRun->SetRabbitState(eRabbitState::Hide);
}

void RabbitStateIdle::StateEnd() {
  RunCoutoutine.Dispose();
  RabbitRun->MoveOut();
}

RabbitStateContext::~RabbitStateContext() = default;

void RabbitStateContext::SetState(eRabbitState next) {
  // Replaced at an earlier change: no call of theirs is running any more.
  retired_.clear();
  if (RabbitState) RabbitState->StateEnd();
  std::unique_ptr<IRabbitState> made;
  if (next == eRabbitState::Idle)
    made = std::make_unique<RabbitStateIdle>(RabbitRun);
  else
    made = std::make_unique<RabbitStateHide>(RabbitRun);
  // The old state may be the one whose routine asked for this change.
  if (RabbitState) retired_.push_back(std::move(RabbitState));
  RabbitState = std::move(made);
  RabbitState->StateStart();
}

void RabbitStateContext::StateUpdate() {
  retired_.clear();
  if (RabbitState) RabbitState->StateUpdate();
}

// ---- the rabbit ------------------------------------------------------------------------------

RabbitRun::RabbitRun()
    : TappableAnimalRun(BODY_ID, BODY_SCALE, SPEED_FACTOR),
      RabbitStateContext(std::make_unique<game::RabbitStateContext>(this)) {}

RabbitRun::~RabbitRun() = default;

void RabbitRun::Start() {
  // Created hidden: off the map and not tappable until its first run.
  if (RabbitStateContext->StateNow() != eRabbitState::None) return;
  RootObject()->SetActive(false);
  SetRabbitState(eRabbitState::Hide);
}

void RabbitRun::SetData() {
  // Active before the body arrives, so the body starts its animation on the track.
  RootObject()->SetActive(true);
  PutOnRandomSegment();
}

void RabbitRun::MoveOut() {
  ShowEffect("ParticleShowSmoke", Root()->Position());
  if (runTrans) PoolSystem::Instance()->Recover(runTrans);
  runTrans = nullptr;
  RootObject()->SetActive(false);
  departedAction = nullptr;
  UpdateSystem::Instance()->RemoveFormList(this);
}

void RabbitRun::GetProfit() {
  AnimalLap::PayBonus(this, REWARD_TIMES, SoundName::Rabbit, {1, 3, 0});
  SetRabbitState(eRabbitState::Hide);
}

void RabbitRun::UpdateDo() {
  TappableAnimalRun::UpdateDo();
  RabbitStateContext->StateUpdate();
}

void RabbitRun::OnPointerDown(engine::PointerEventData& /*e*/) {
  // Hidden, it is not there to be tapped (its collider is off as well).
  if (RabbitStateNow() != eRabbitState::Idle) return;
  GetProfit();
  if (iGameSession* gs = Game()) gs->DoVibrate();
}

}  // namespace game
