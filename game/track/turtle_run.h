// TurtleRun: the turtle of the turtle event. While the event offers itself the turtle loops the
// track of the highest unlocked city at the base speed, starting on a random segment; a tap
// asks the turtle event to offer its boost and takes the turtle off the track.
//
//   auto* turtle = PoolSystem::Instance()->Get<TurtleRun>(eBundle::game, "TurtleRun", nullptr);
//   turtle->SetData();
//   ...
//   turtle->MoveOut();
#pragma once

#include <memory>
#include <string>

#include "engine/input/pointer_event.h"
#include "engine/routine/routine.h"
#include "game/data/e_bundle.h"
#include "game/track/animal_run.h"
#include "game/track/animal_run_state.h"

namespace game {

class TurtleRun : public AnimalRun, public engine::IPointerDownHandler {
 public:
  TurtleRun();
  ~TurtleRun() override;

  static constexpr float BODY_SCALE = 1.5f;
  static constexpr const char* BODY_ID = "TurtleRun1_1";

  std::unique_ptr<AnimalRunStateContext> animalRunStateContext;

  // Onto the track of the highest unlocked city at the start of a random segment.
  void SetData();
  void MoveOut() override;
  void LoadRunObject(eBundle bundle, const std::string& id);

  eAnimalRunState LapState() const { return animalRunStateContext->GetState(); }
  void SetState(eAnimalRunState state) { animalRunStateContext->SetState(state); }

  void RunStraightUp() override;
  void RunUpperCircle() override;
  void RunStraightDown() override;
  void RunDownCircle() override;

  void UpdateDo() override;
  void OnPointerDown(engine::PointerEventData& e) override;

  // Drawn over the doges: every frame after the update pass the node moves to the last place
  // among its siblings.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Handle lastSibling_;
};

}  // namespace game
