/*
 * Swaps an event's animal on the track, holding it only through a weak reference that may empty by
 * itself.
 */
#include "game/events/event_runner.h"

#include "engine/core/node.h"
#include "game/data/pool_system.h"

namespace game {

iEventRunner* EventRunner::Get() const { return dynamic_cast<iEventRunner*>(run_.Get()); }

void EventRunner::Put() {
  Remove();
  engine::Node* n = PoolSystem::Instance()->Get(eBundle::game, templateName_, nullptr);
  if (auto* run = n ? n->GetComponent<iEventRunner>() : nullptr) {
    run->SetData();
    run_ = dynamic_cast<engine::Component*>(run);
  }
}

void EventRunner::Remove() {
  // The reference is cleared before MoveOut, so Get() no longer returns a runner that is leaving.
  iEventRunner* run = Get();
  run_ = nullptr;
  if (run) run->MoveOut();
}

}  // namespace game
