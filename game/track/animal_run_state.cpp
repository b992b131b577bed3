/*
 * Runs the lap state machine and holds the steps the event animals share: track layout, body,
 * random start, bonus pay and drawing order. The context passes each update to its current state,
 * which calls the runner's virtual Run method; that method may in turn call SetState on the same
 * context. Replaced states are therefore parked and freed one update later. Ending a segment state
 * moves the runner, so code that places a runner itself has to do so after SetState.
 */
#include "game/track/animal_run_state.h"

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/render/puppet.h"
#include "game/base/game_session.h"
#include "game/data/pool_system.h"
#include "game/economy/value_system.h"
#include "game/track/animal_run.h"
#include "game/track/get_profit.h"

namespace game {

// ---- segment states --------------------------------------------------------------------------

void AnimalSegmentRunState::StateUpdate() {
  switch (segment_) {
    case eAnimalRunState::StraightUp:
      animalRun->RunStraightUp();
      break;
    case eAnimalRunState::UpperCircle:
      animalRun->RunUpperCircle();
      break;
    case eAnimalRunState::StraightDown:
      animalRun->RunStraightDown();
      break;
    case eAnimalRunState::DownCircle:
      animalRun->RunDownCircle();
      break;
    default:
      break;
  }
}

// Snaps to the segment's end whatever the reason for leaving it, even when the runner is only
// halfway along.
void AnimalSegmentRunState::StateEnd() { animalRun->SetRunEndPosition(segment_); }

// ---- context ---------------------------------------------------------------------------------

AnimalRunStateContext::AnimalRunStateContext(AnimalRun* run)
    : animalRun(run), state(std::make_unique<AnimalRunSate>(run)) {}

AnimalRunStateContext::~AnimalRunStateContext() = default;

void AnimalRunStateContext::SetState(eAnimalRunState next) {
  // The end comes first, so that the new state starts from the snapped position. The first call
  // ends the None state made by the constructor, which moves nothing.
  if (state) state->StateEnd();
  std::unique_ptr<aAnimalRunState> made;
  switch (next) {
    case eAnimalRunState::StraightUp:
    case eAnimalRunState::UpperCircle:
    case eAnimalRunState::StraightDown:
    case eAnimalRunState::DownCircle:
      made = std::make_unique<AnimalSegmentRunState>(animalRun, next);
      break;
    default:
      made = std::make_unique<AnimalRunSate>(animalRun);
      break;
  }
  // The old state may be the one whose StateUpdate is running: keep it until the next update.
  if (state) retired_.push_back(std::move(state));
  state = std::move(made);
  state->StateStart();
}

void AnimalRunStateContext::StateUpdate() {
  // Freed before the state runs, not after: a SetState made during the call below retires the very
  // state whose StateUpdate is still on the stack, and that one has to last until the next update.
  retired_.clear();
  if (state) state->StateUpdate();
}

// ---- shared by the animals -------------------------------------------------------------------

void AnimalLap::LayOutTrack(AnimalRun* run) {
  iGameSession* gs = AnimalRun::Game();
  run->trackPlanner.SetData(gs ? gs->LastUnlockCityPosY() : 0.f);
}

engine::Node* AnimalLap::LoadBody(AnimalRun* run, eBundle bundle, const std::string& id,
                                  float scale) {
  PoolSystem* pool = PoolSystem::Instance();
  if (run->runTrans) pool->Recover(run->runTrans);
  run->runTrans = pool->GetSceneObject(bundle, id, run->Root());
  engine::Node* body = run->runTrans;
  // runTrans is null too in this case, so the runner goes on without a body and a later recovery
  // skips it.
  if (!body) return nullptr;
  if (auto* puppet = body->GetComponent<engine::Puppet>()) puppet->PlayDefault();
  // A pooled body may still carry the transform of an earlier use, so position, scale and rotation
  // are all set afresh.
  body->SetLocalPosition({0, 0, 0});
  body->SetLocalScale(scale);
  body->SetLocalRotation(AnimalRun::BODY_ROTATION);
  return body;
}

// A segment starts where the one before it ends, so these are the end points shifted by one place
// round the loop.
engine::Vec3 AnimalLap::SegmentStart(const TrackPlanner& planner, eAnimalRunState k) {
  switch (k) {
    case eAnimalRunState::StraightUp:
      return planner.DownCircleEndPoint();
    case eAnimalRunState::UpperCircle:
      return planner.StraightUpEndPoint();
    case eAnimalRunState::StraightDown:
      return planner.UpperCircleEndPoint();
    case eAnimalRunState::DownCircle:
      return planner.StraightDownEndPoint();
    default:
      return planner.DownCircleEndPoint();
  }
}

float AnimalLap::SegmentStartRotation(eAnimalRunState k) {
  // Up the right straight and over the top facing up; down the left and under the bottom
  // facing down.
  return k == eAnimalRunState::StraightDown || k == eAnimalRunState::DownCircle ? 180.f : 0.f;
}

eAnimalRunState AnimalLap::StartOnRandomSegment(AnimalRun* run, AnimalRunStateContext& lap) {
  // The upper bound is left out, giving 1 to 4. The cast relies on the four segments having these
  // values in the enum.
  const auto k = static_cast<eAnimalRunState>(engine::Random::Range(1, 5));
  // Has to precede the placing: a runner back from the pool may still be in a segment state, whose
  // end would move the root away from the chosen start.
  lap.SetState(k);
  engine::Node* root = run->Root();
  root->SetPosition(SegmentStart(run->trackPlanner, k));
  root->SetRotation(SegmentStartRotation(k));
  return k;
}

BigNumber AnimalLap::PayBonus(AnimalRun* run, int times, SoundName sound,
                              engine::Vec3 labelOffset) {
  iGameSession* gs = AnimalRun::Game();
  const int multiple = gs ? gs->NowProfitMultiple() : 1;
  const int city = gs ? gs->LastUnlockCity() : 1;
  ValueSystem* vs = ValueSystem::Instance();
  // With a multiple of 3, a reward base of 2.5 and 5 times, 37.5 is floored to 37. Without a game,
  // the multiple and the city both fall back to 1.
  const BigNumber amount =
      (BigNumber(multiple) * vs->GetRewardBase(city) * BigNumber(times)).Floor();
  MusicSystem::Instance()->PlaySound(sound);
  // The money does not depend on the coins or the label below, either of which may fail to appear.
  vs->AddMoney(amount);
  const engine::Vec3 pos = run->Root()->Position();
  AnimalRun::ShowEffect("ParticleEarn", pos);
  if (auto* label =
          PoolSystem::Instance()->Get<game::GetProfit>(eBundle::game, "GetProfit", nullptr))
    label->SetData(amount, pos + labelOffset);
  return amount;
}

namespace {

// Waits before the first move, and repeats it because siblings added later would otherwise be
// drawn above. The weak reference is read again after each wait, as the owner may have been
// destroyed meanwhile; the routine then ends.
engine::Routine DrawnOnTop(engine::Weak<engine::Component> owner) {
  while (true) {
    co_await engine::NextFrame{};
    engine::Component* c = owner.Get();
    if (!c) co_return;
    c->node()->SetAsLastSibling();
  }
}

}  // namespace

// The loop does not end by itself while the owner lives, so the caller keeps the handle and
// disposes of it, as TappableAnimalRun does when disabled.
engine::Handle AnimalLap::KeepDrawnOnTop(engine::Component* owner) {
  return engine::Routines::Start(DrawnOnTop(engine::Weak<engine::Component>(owner)), owner);
}

}  // namespace game
