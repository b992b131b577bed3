#include "game/track/unicorn_run.h"

#include "engine/core/node.h"
#include "engine/render/trail_renderer.h"
#include "game/core/update_system.h"

namespace game {

UnicornRun::UnicornRun() : animalRunStateContext(std::make_unique<AnimalRunStateContext>(this)) {}

UnicornRun::~UnicornRun() = default;

void UnicornRun::OnDestroy() {
  if (Singleton<UpdateSystem>::HasInstance()) UpdateSystem::Instance()->RemoveFormList(this);
}

engine::Vec3 UnicornRun::Translation() const { return AnimalRun::Translation() * SPEED_FACTOR; }

float UnicornRun::Angle() const { return AnimalRun::Angle() * SPEED_FACTOR; }

void UnicornRun::SetData() {
  AnimalLap::LayOutTrack(this);
  LoadRunObject(eBundle::animalrun, BODY_ID);
  SetState(eAnimalRunState::UpperCircle);
  engine::Node* root = Root();
  root->SetPosition(trackPlanner.StraightUpEndPoint());
  root->SetRotation(0);
  // The trail keeps the colour its template gave it.
  if (engine::TrailRenderer* trail = TrailRendererSpeedUpTaril) {
    trail->Clear();
    trail->SetEnabled(true);
  }
  UpdateSystem::Instance()->AddToList(this);
}

void UnicornRun::LoadRunObject(eBundle bundle, const std::string& id) {
  AnimalLap::LoadBody(this, bundle, id, BODY_SCALE);
}

void UnicornRun::MoveOut() { AnimalRun::MoveOut(); }

void UnicornRun::GetProfit() {
  got = true;
  AnimalLap::PayBonus(this, REWARD_TIMES, SoundName::AddMoney, {0, 3, 0});
}

void UnicornRun::RunStraightUp() {
  AnimalRun::RunStraightUp();
  if (ArrivalEndPoint() && !got) GetProfit();
  if (ArrivalStraightUpEndPoint()) SetState(eAnimalRunState::UpperCircle);
}

void UnicornRun::RunUpperCircle() {
  got = false;
  AnimalRun::RunUpperCircle();
  if (ArrivalUpperCircleEndPoint()) SetState(eAnimalRunState::StraightDown);
}

void UnicornRun::RunStraightDown() {
  AnimalRun::RunStraightDown();
  if (ArrivalStraightDownEndPoint()) SetState(eAnimalRunState::DownCircle);
}

void UnicornRun::RunDownCircle() {
  AnimalRun::RunDownCircle();
  if (ArrivalDownCircleEndPoint()) SetState(eAnimalRunState::StraightUp);
}

void UnicornRun::UpdateDo() { animalRunStateContext->StateUpdate(); }

}  // namespace game
