/*
 * Holds the single options object, built with its defaults on first use.
 */
#include "game/base/game_options.h"

namespace game {

GameOptions& GameOptions::Get() {
  static GameOptions options;
  return options;
}

}  // namespace game
