// The loader's preload of every preloaded bundle; raises Preloaded when all have loaded.
#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"

namespace game {

class PreLoadSystem : public engine::Component {
 public:
  static bool Preloaded() { return preloaded; }
  // Tests and the process start.
  static void SetPreloaded(bool value) { preloaded = value; }
  engine::Routine Preload();

 private:
  static inline bool preloaded = false;
};

}  // namespace game
