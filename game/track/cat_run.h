// CatRun: the cat of the cat event. While the event runs it loops the track of the highest
// unlocked city at one and a half times the base speed with a pink trail, and pays a bonus
// once per lap on the right straight.
//
//   CatRun* cat = PoolSystem::Instance()->Get<CatRun>(eBundle::game, "CatRun", nullptr);
//   cat->SetData();
//   ...
//   cat->MoveOut();
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "game/data/e_bundle.h"
#include "game/track/animal_run.h"
#include "game/track/animal_run_state.h"

namespace game {

class CatRun : public AnimalRun {
 public:
  CatRun();
  ~CatRun() override;

  static constexpr float SPEED_FACTOR = 1.5f;
  static constexpr float BODY_SCALE = 1.5f;
  static constexpr const char* BODY_ID = "CatRun1_1";
  static constexpr const char* TRAIL_COLOR = "FF5AA0";
  // The lap bonus in reward bases of the highest unlocked city (times the profit multiple).
  static constexpr int REWARD_TIMES = 5;

  bool got = false;  // this lap is paid
  std::unique_ptr<AnimalRunStateContext> animalRunStateContext;

  // Onto the track of the highest unlocked city, at the top of the right straight.
  void SetData();
  void MoveOut() override;
  void LoadRunObject(eBundle bundle, const std::string& id);
  void GetProfit();

  eAnimalRunState LapState() const { return animalRunStateContext->GetState(); }
  void SetState(eAnimalRunState state) { animalRunStateContext->SetState(state); }

  engine::Vec3 Translation() const override;
  float Angle() const override;
  void RunStraightUp() override;
  void RunUpperCircle() override;
  void RunStraightDown() override;
  void RunDownCircle() override;

  void UpdateDo() override;

  // Engine hooks.
  void OnDestroy() override;
};

}  // namespace game
