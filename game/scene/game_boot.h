// Registers the game's scenes (0: loading, 1: game) with the engine.
#pragma once

namespace game {

void RegisterScenes();

}  // namespace game
