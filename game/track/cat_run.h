// CatRun: the cat of the cat event. While the event runs it loops the track of the highest
// unlocked city at one and a half times the base speed with a pink trail, and pays a bonus
// once per lap on the right straight.
//
//   CatRun* cat = PoolSystem::Instance()->Get<CatRun>(eBundle::game, "CatRun", nullptr);
//   cat->SetData();
//   ...
//   cat->MoveOut();
#pragma once

#include "game/track/animal_lap_run.h"

namespace game {

class CatRun : public BonusLapRun {
 public:
  CatRun();

  static constexpr const char* BODY_ID = "CatRun1_1";
  static constexpr const char* TRAIL_COLOR = "FF5AA0";
};

}  // namespace game
