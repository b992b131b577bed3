/*
 * Registers scene 0, which creates a Loader node and requests scene 1, and scene 1, which creates
 * GameSystem.
 */
#include "game/core/game_boot.h"

#include "engine/core/scene.h"

namespace game {

void RegisterScenes() {
  engine::SceneManager::Register(0, "Loading", [](engine::Scene& scene) {
    scene.CreateNode("Loader");
    engine::SceneManager::LoadScene(1);
  });
  engine::SceneManager::Register(1, "Game", [](engine::Scene& scene) { scene.CreateNode("GameSystem"); });
}

}  // namespace game
