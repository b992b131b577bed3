// Checks a loaded saved game and corrects what the game could not work with: number texts that
// are not whole non-negative numbers, levels below 1, reset counts and doge levels out of their
// range, and ids the content does not know. Each correction is logged.
#pragma once

#include "game/save/player_data.h"

namespace game {

class ContentIndex;

class SaveRepair {
 public:
  // Corrects `data` in place and returns the number of corrections. Without an index the ids
  // are not checked.
  static int Repair(PlayerData& data, const ContentIndex* index);
};

}  // namespace game
