#include "game/scene/game_boot.h"

#include "engine/core/scene.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "game/data/pre_load_system.h"
#include "game/scene/game_scene.h"
#include "game/scene/loading_screen.h"
#include "game/scene/scene_loader.h"

namespace game {

void RegisterScenes() {
  // The game is portrait: a window wider than a 4:3 tablet held upright (a desktop monitor, a
  // tablet on its side) shows the play area at that shape, centred at full height, between
  // borders in the map's dark green.
  engine::Screen::SetWidestShape(3.f / 4.f);
  if (engine::RenderSystem* rs = engine::RenderSystem::Current())
    rs->borderColor = engine::Color::FromBytes(0x2e, 0x4a, 0x2c);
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
