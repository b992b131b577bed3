#include "game/events/event_runner.h"

#include "game/data/pool_system.h"
#include "game/track/animal_lap_run.h"

namespace game {

void EventRunner::Put() {
  Remove();
  if (AnimalLapRun* run =
          PoolSystem::Instance()->Get<AnimalLapRun>(eBundle::game, templateName_, nullptr)) {
    run->SetData();
    run_ = run;
  }
}

void EventRunner::Remove() {
  AnimalLapRun* run = run_.Get();
  run_ = nullptr;
  if (run) run->MoveOut();
}

}  // namespace game
