#include "game/track/cat_run.h"

#include "engine/core/node.h"
#include "engine/render/trail_renderer.h"
#include "game/core/update_system.h"
#include "game/economy/common.h"

namespace game {

CatRun::CatRun() : animalRunStateContext(std::make_unique<AnimalRunStateContext>(this)) {}

CatRun::~CatRun() = default;

void CatRun::OnDestroy() {
  if (Singleton<UpdateSystem>::HasInstance()) UpdateSystem::Instance()->RemoveFormList(this);
}

engine::Vec3 CatRun::Translation() const { return AnimalRun::Translation() * SPEED_FACTOR; }

float CatRun::Angle() const { return AnimalRun::Angle() * SPEED_FACTOR; }

void CatRun::SetData() {
  AnimalLap::LayOutTrack(this);
  LoadRunObject(eBundle::animalrun, BODY_ID);
  SetState(eAnimalRunState::UpperCircle);
  engine::Node* root = Root();
  root->SetPosition(trackPlanner.StraightUpEndPoint());
  root->SetRotation(0);
  if (engine::TrailRenderer* trail = TrailRendererSpeedUpTaril) {
    const engine::Color c = Common::HexToColor(TRAIL_COLOR);
    trail->startColor = c;
    trail->endColor = c;
    trail->Clear();
    trail->SetEnabled(true);
  }
  UpdateSystem::Instance()->AddToList(this);
}

void CatRun::LoadRunObject(eBundle bundle, const std::string& id) {
  AnimalLap::LoadBody(this, bundle, id, BODY_SCALE);
}

void CatRun::MoveOut() { AnimalRun::MoveOut(); }

void CatRun::GetProfit() {
  got = true;
  AnimalLap::PayBonus(this, REWARD_TIMES, SoundName::AddMoney, {0, 3, 0});
}

void CatRun::RunStraightUp() {
  AnimalRun::RunStraightUp();
  if (ArrivalEndPoint() && !got) GetProfit();
  if (ArrivalStraightUpEndPoint()) SetState(eAnimalRunState::UpperCircle);
}

void CatRun::RunUpperCircle() {
  got = false;
  AnimalRun::RunUpperCircle();
  if (ArrivalUpperCircleEndPoint()) SetState(eAnimalRunState::StraightDown);
}

void CatRun::RunStraightDown() {
  AnimalRun::RunStraightDown();
  if (ArrivalStraightDownEndPoint()) SetState(eAnimalRunState::DownCircle);
}

void CatRun::RunDownCircle() {
  AnimalRun::RunDownCircle();
  if (ArrivalDownCircleEndPoint()) SetState(eAnimalRunState::StraightUp);
}

void CatRun::UpdateDo() { animalRunStateContext->StateUpdate(); }

}  // namespace game
