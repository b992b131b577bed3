#include "game/scene/game_boot.h"

#include "engine/core/scene.h"
#include "game/scene/game_scene.h"
#include "game/scene/loading_screen.h"
#include "game/data/pre_load_system.h"
#include "game/scene/scene_loader.h"

namespace game {

void RegisterScenes() {
  // The loader preloads the templates, so they are known before it starts.
  RegisterGameSceneTemplates();
  engine::SceneManager::Register(0, "Loading", [](engine::Scene& scene) {
    engine::Node* loader = scene.CreateNode("Loader");
    loader->AddComponent<PreLoadSystem>();
    loader->AddComponent<SceneLoader>();
    loader->AddComponent<LoadingScreen>();
  });
  engine::SceneManager::Register(1, "Game", [](engine::Scene& scene) { BuildGameScene(scene); });
}

}  // namespace game
