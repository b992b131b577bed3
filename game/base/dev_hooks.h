// DevHooks: what the development layer (game/dev: the built-in player, the debug overlay and its
// test keys) adds to a running game, as the layers below it see it. The app installs the dev
// layer at start (InstallDevTools); without it the game runs without those tools.
#pragma once

#include <functional>

#include "game/base/singleton.h"

namespace engine {
class Scene;
}

namespace game {

class DevHooks : public Singleton<DevHooks> {
 public:
  // Adds the dev layer's objects to a freshly built game scene.
  std::function<void(engine::Scene& scene)> addToGameScene;
  // Shows or hides the frame-rate readout (the options popup's title).
  std::function<void()> toggleFrameRate;
};

}  // namespace game
