// TurtleRun: the turtle of the turtle event. While the event offers itself the turtle loops the
// track of the highest unlocked city at the base speed, starting on a random segment; a tap
// asks the turtle event to offer its boost and takes the turtle off the track. It is drawn over
// the doges.
//
//   auto* turtle = PoolSystem::Instance()->Get<TurtleRun>(eBundle::game, "TurtleRun", nullptr);
//   turtle->SetData();
//   ...
//   turtle->MoveOut();
#pragma once

#include "game/track/animal_lap_run.h"

namespace game {

class TurtleRun : public TappableAnimalRun {
 public:
  TurtleRun();

  static constexpr float BODY_SCALE = 1.5f;
  static constexpr const char* BODY_ID = "TurtleRun1_1";

  // Onto the track of the highest unlocked city at the start of a random segment.
  void SetData() override { PutOnRandomSegment(); }

  void OnPointerDown(engine::PointerEventData& e) override;
};

}  // namespace game
