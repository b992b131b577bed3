// The game scene (build index 1), built in code: the camera with its watcher and scroll view,
// the cities, the heads-up canvases, the popup canvas and the game's spine (GameSystem) with
// its scene references set.
#pragma once

namespace engine {
class Scene;
}

namespace game {

// Registers the templates the game scene loads from (cities, houses, tracks, runners).
void RegisterGameSceneTemplates();

// Fills `scene` with the game scene.
void BuildGameScene(engine::Scene& scene);

// Sorting orders of the scene's root canvases.
inline constexpr int kHudCanvasOrder = 0;
inline constexpr int kPopupCanvasOrder = 100;

}  // namespace game
