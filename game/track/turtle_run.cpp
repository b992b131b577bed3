#include "game/track/turtle_run.h"

#include "engine/core/node.h"
#include "game/audio/music_system.h"
#include "game/core/game_system.h"
#include "game/core/update_system.h"
#include "game/events/cool_down_system.h"

namespace game {

TurtleRun::TurtleRun() : animalRunStateContext(std::make_unique<AnimalRunStateContext>(this)) {}

TurtleRun::~TurtleRun() = default;

void TurtleRun::SetData() {
  AnimalLap::LayOutTrack(this);
  LoadRunObject(eBundle::animalrun, BODY_ID);
  AnimalLap::StartOnRandomSegment(this, *animalRunStateContext);
  ShowEffect("ParticleShowSmoke", Root()->Position());
  UpdateSystem::Instance()->AddToList(this);
}

void TurtleRun::LoadRunObject(eBundle bundle, const std::string& id) {
  AnimalLap::LoadBody(this, bundle, id, BODY_SCALE);
}

void TurtleRun::MoveOut() { AnimalRun::MoveOut(); }

void TurtleRun::RunStraightUp() {
  AnimalRun::RunStraightUp();
  if (ArrivalStraightUpEndPoint()) SetState(eAnimalRunState::UpperCircle);
}

void TurtleRun::RunUpperCircle() {
  AnimalRun::RunUpperCircle();
  if (ArrivalUpperCircleEndPoint()) SetState(eAnimalRunState::StraightDown);
}

void TurtleRun::RunStraightDown() {
  AnimalRun::RunStraightDown();
  if (ArrivalStraightDownEndPoint()) SetState(eAnimalRunState::DownCircle);
}

void TurtleRun::RunDownCircle() {
  AnimalRun::RunDownCircle();
  if (ArrivalDownCircleEndPoint()) SetState(eAnimalRunState::StraightUp);
}

void TurtleRun::UpdateDo() { animalRunStateContext->StateUpdate(); }

void TurtleRun::OnPointerDown(engine::PointerEventData& /*e*/) {
  // A turtle waiting in the pool is not on the track.
  if (!RootObject()->ActiveInHierarchy()) return;
  GameSystem* gs = Game();
  if (gs) gs->DoVibrate();
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  game::TurtleSystem* turtle = gs ? GameSystem::TurtleSystem() : nullptr;
  if (!turtle) {
    MoveOut();
    return;
  }
  turtle->DoAsk();
  turtle->RemoveTurtle();
  // A turtle the event did not send (or no longer knows) leaves all the same.
  if (RootObject()->ActiveSelf()) MoveOut();
}

void TurtleRun::OnEnable() { lastSibling_ = AnimalLap::KeepDrawnOnTop(this); }

void TurtleRun::OnDisable() { lastSibling_.Dispose(); }

void TurtleRun::OnDestroy() {
  lastSibling_.Dispose();
  if (Singleton<UpdateSystem>::HasInstance()) UpdateSystem::Instance()->RemoveFormList(this);
}

}  // namespace game
