// TrackLevelup: the effect a city's track plays when its run speed is upgraded. A pooled object
// whose animator plays "LevelUPSpeed" once; it returns itself to the pool 0.86 seconds later.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routine/routine.h"

namespace engine {
class Animator;
}

namespace game {

class TrackLevelup : public engine::Component {
 public:
  static constexpr float CLOSE_SECONDS = 0.86f;
  static constexpr const char* ANIMATION = "LevelUPSpeed";

  engine::Animator* animator = nullptr;  // set by the template
  engine::Handle WaitToClose;

  // Plays the effect at `pos` (the city's position).
  void Play(engine::Vec3 pos);
  void OnDestroy() override { WaitToClose.Dispose(); }

 private:
  engine::Routine Close();
};

}  // namespace game
