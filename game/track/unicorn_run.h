// UnicornRun: the unicorn of the unicorn event. While the event runs it loops the track of the
// highest unlocked city at one and a half times the base speed with its trail, and pays a bonus
// once per lap on the right straight.
//
//   auto* unicorn =
//       PoolSystem::Instance()->Get<UnicornRun>(eBundle::game, "UnicornRun", nullptr);
//   unicorn->SetData();
//   ...
//   unicorn->MoveOut();
#pragma once

#include "game/track/animal_lap_run.h"

namespace game {

class UnicornRun : public BonusLapRun {
 public:
  UnicornRun();

  static constexpr const char* BODY_ID = "UnicornRun1_1";
};

}  // namespace game
