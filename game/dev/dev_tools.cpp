/*
 * Stores two callbacks in the shared DevHooks object; the overlay, the player and the showcase are
 * created only when the scene hook runs, which is also when the options are read.
 */
#include "game/dev/dev_tools.h"

#include <cstdlib>

#include "engine/core/scene.h"
#include "game/base/dev_hooks.h"
#include "game/base/game_options.h"
#include "game/dev/autoplay.h"
#include "game/dev/debug_mode.h"

namespace game {

void InstallDevTools() {
  DevHooks* hooks = DevHooks::Instance();
  hooks->addToGameScene = [](engine::Scene& scene) {
    // The frame-rate readout above everything (its test keys only act with --dev).
    DebugMode::Create(scene);
    const GameOptions& options = GameOptions::Get();
    if (options.autoplay) scene.CreateNode("Autoplay")->AddComponent<Autoplay>();
    // Only the variable's presence is tested here; Showcase reads its content itself.
    if (options.dev && std::getenv("DOGES_SHOWCASE"))
      scene.CreateNode("Showcase")->AddComponent<Showcase>();
  };
  hooks->toggleFrameRate = [] { DebugMode::ShowFPS(); };
}

}  // namespace game
