/*
 * Holds the one shared options object, built on the first Get.
 */
#include "game/core/game_options.h"

namespace game {

GameOptions& GameOptions::Get() {
  static GameOptions options;
  return options;
}

}  // namespace game
