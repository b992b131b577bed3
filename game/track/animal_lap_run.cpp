/*
 * Drives the event animals round the track, lap after lap. UpdateDo hands each update to the state
 * context, whose current segment state calls back the matching Run method here; that method takes
 * one step, tells OnLapStep and, on arrival, switches to the next segment. BonusLapRun hangs its
 * pay on that hook, while TappableAnimalRun holds the routine that keeps it drawn on top. The
 * track has to be laid out before an animal is placed, since the start points are read from
 * trackPlanner.
 */
#include "game/track/animal_lap_run.h"

#include "engine/core/node.h"
#include "engine/render/trail_renderer.h"
#include "game/base/common.h"
#include "game/base/update_system.h"

namespace game {

// ---- every event animal ----------------------------------------------------------------------

AnimalLapRun::AnimalLapRun(const char* bodyId, float bodyScale, float speedFactor)
    : animalRunStateContext(std::make_unique<AnimalRunStateContext>(this)),
      bodyId_(bodyId),
      bodyScale_(bodyScale),
      speedFactor_(speedFactor) {}

AnimalLapRun::~AnimalLapRun() = default;

void AnimalLapRun::OnDestroy() {
  if (Singleton<UpdateSystem>::HasInstance()) UpdateSystem::Instance()->RemoveFormList(this);
}

void AnimalLapRun::LoadRunObject(eBundle bundle, const std::string& id) {
  AnimalLap::LoadBody(this, bundle, id, bodyScale_);
}

void AnimalLapRun::PutOnRandomSegment() {
  AnimalLap::LayOutTrack(this);
  LoadRunObject(eBundle::animalrun, bodyId_);
  AnimalLap::StartOnRandomSegment(this, *animalRunStateContext);
  ShowEffect("ParticleShowSmoke", Root()->Position());
  UpdateSystem::Instance()->AddToList(this);
}

// A factor of 1.5 turns the base 3 units per second into 4.5. Angle scales alike, from 60 to 90
// degrees per second, so a semicircle takes 2 seconds.
engine::Vec3 AnimalLapRun::Translation() const { return AnimalRun::Translation() * speedFactor_; }

float AnimalLapRun::Angle() const { return AnimalRun::Angle() * speedFactor_; }

void AnimalLapRun::RunStraightUp() {
  AnimalRun::RunStraightUp();
  OnLapStep(eAnimalRunState::StraightUp);
  // SetState ends the old segment, which snaps the root onto its end, so the overshoot of a step
  // is not carried into the next segment. The hook above still sees the unsnapped position.
  if (ArrivalStraightUpEndPoint()) SetState(eAnimalRunState::UpperCircle);
}

void AnimalLapRun::RunUpperCircle() {
  AnimalRun::RunUpperCircle();
  OnLapStep(eAnimalRunState::UpperCircle);
  if (ArrivalUpperCircleEndPoint()) SetState(eAnimalRunState::StraightDown);
}

void AnimalLapRun::RunStraightDown() {
  AnimalRun::RunStraightDown();
  OnLapStep(eAnimalRunState::StraightDown);
  if (ArrivalStraightDownEndPoint()) SetState(eAnimalRunState::DownCircle);
}

void AnimalLapRun::RunDownCircle() {
  AnimalRun::RunDownCircle();
  OnLapStep(eAnimalRunState::DownCircle);
  if (ArrivalDownCircleEndPoint()) SetState(eAnimalRunState::StraightUp);
}

void AnimalLapRun::UpdateDo() { animalRunStateContext->StateUpdate(); }

// ---- timed-event animals ---------------------------------------------------------------------

BonusLapRun::BonusLapRun(const char* bodyId, const char* trailColor)
    : AnimalLapRun(bodyId, BODY_SCALE, SPEED_FACTOR), trailColor_(trailColor) {}

void BonusLapRun::SetData() {
  AnimalLap::LayOutTrack(this);
  LoadRunObject(eBundle::animalrun, BodyId());
  // Comes before the placing below: on a reused runner this ends the previous segment, and that
  // moves the root.
  SetState(eAnimalRunState::UpperCircle);
  engine::Node* root = Root();
  root->SetPosition(trackPlanner.StraightUpEndPoint());
  root->SetRotation(0);
  if (engine::TrailRenderer* trail = TrailRendererSpeedUpTaril) {
    if (trailColor_) {
      const engine::Color c = Common::HexToColor(trailColor_);
      trail->startColor = c;
      trail->endColor = c;
    }
    // Cleared after the root has moved, so that no streak is drawn from where the last run ended.
    trail->Clear();
    trail->SetEnabled(true);
  }
  UpdateSystem::Instance()->AddToList(this);
}

void BonusLapRun::GetProfit() {
  got = true;
  AnimalLap::PayBonus(this, REWARD_TIMES, SoundName::AddMoney, {0, 3, 0});
}

// The mark may test true for several frames: `got` lets the first one pay and blocks the others
// until the next upper semicircle. SetData need not reset it, because it starts the animal there.
void BonusLapRun::OnLapStep(eAnimalRunState segment) {
  if (segment == eAnimalRunState::UpperCircle)
    got = false;
  else if (segment == eAnimalRunState::StraightUp && ArrivalEndPoint() && !got)
    GetProfit();
}

// ---- tapped animals ---------------------------------------------------------------------------

void TappableAnimalRun::OnEnable() { lastSibling_ = AnimalLap::KeepDrawnOnTop(this); }

void TappableAnimalRun::OnDisable() { lastSibling_.Dispose(); }

void TappableAnimalRun::OnDestroy() {
  lastSibling_.Dispose();
  AnimalLapRun::OnDestroy();
}

}  // namespace game
