// Checks a loaded saved game and corrects what the game could not work with: number texts that
// are not whole non-negative numbers or longer than MAX_AMOUNT_DIGITS, player levels outside 1
// to MAX_PLAYER_LEVEL, city upgrade levels outside 1 to the content's caps, reset counts and
// doge levels out of their range, and ids the content does not know. Each correction is logged.
#pragma once

#include "game/save/player_data.h"

namespace game {

class ContentIndex;

class SaveRepair {
 public:
  // The highest player level the game keeps (levels beyond the experience table's rows follow
  // its formula; this bound keeps every "level + 1" far from overflowing).
  static constexpr int MAX_PLAYER_LEVEL = 1'000'000;
  // The longest Money or Exp text kept, in digits: far beyond what play reaches, and a
  // million-digit amount still loads. A longer one is set to the largest amount of this length.
  static constexpr size_t MAX_AMOUNT_DIGITS = 2'000'000;

  // Corrects `data` in place and returns the number of corrections. Without an index the ids
  // and the city upgrade caps are not checked. A content index whose tables cannot be read
  // throws DataError.
  static int Repair(PlayerData& data, const ContentIndex* index);
  // How many corrections Repair would make, without changing `data` or logging.
  static int Count(const PlayerData& data, const ContentIndex* index);
};

}  // namespace game
