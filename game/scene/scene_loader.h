// The loading scene's loader: prepares the process-wide services, loads the game scene and
// preloads the bundles side by side, and hides once the game has initialised.
#pragma once

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/scene/game_system.h"

namespace game {

class PreLoadSystem;

class SceneLoader : public engine::Component, public iInitialObserver {
 public:
  // The progress shown, 0 to 1 (drawn by the loading screen's slider).
  float slider = 0;
  PreLoadSystem* preLoadSystem = nullptr;

  void Awake() override;
  void Start() override;
  void OnInitialEnd() override;
  engine::Routine LoadAsyncScene();

 private:
  engine::Routine StartupRoutine();
};

}  // namespace game
