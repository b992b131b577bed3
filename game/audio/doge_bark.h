// Doge barks: a doge barks on 30 % of its laps and purchases, with one of the two clips of its
// size class.
#pragma once

#include <functional>
#include <string_view>

#include "game/audio/music_system.h"

namespace game::Common {

// Where a bark goes and how big a doge is; tests pass their own.
struct BarkSink {
  std::function<void(SoundName sound)> play;  // unset: MusicSystem.PlayBark
  std::function<int(std::string_view dogeID)>
      size;  // 0 small, 1 medium, 2 large; unset: DogTable.Size
};

// Barks on 30 % of calls, with one of the two clips of the doge's size class (DogTable).
void PlayDogeSound(std::string_view dogeID, const BarkSink& sink = {});

}  // namespace game::Common
