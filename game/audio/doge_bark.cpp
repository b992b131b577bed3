/*
 * Decides by chance whether a doge barks, picks one of two clips for its size, and passes it to
 * the sink or else to MusicSystem.
 */
#include "game/audio/doge_bark.h"

#include <string>

#include "engine/core/random.h"
#include "game/data/dog_table.h"
#include "game/data/resource_station.h"

namespace game::Common {

void PlayDogeSound(std::string_view dogeID, const BarkSink& sink) {
  if (engine::Random::Value() < 0.7f) return;
  const int size = sink.size ? sink.size(dogeID)
                             : ResourceStation::LoadJson<DogTable>().Size(std::string(dogeID));
  const bool first = engine::Random::Value() < 0.5f;
  SoundName sound;
  if (size == 2) {
    sound = first ? SoundName::Doge_L_1 : SoundName::Doge_L_2;
  } else if (size == 1) {
    sound = first ? SoundName::Doge_M_1 : SoundName::Doge_M_2;
  } else {
    // Any size other than 1 or 2 gets a small bark.
    sound = first ? SoundName::Doge_S_1 : SoundName::Doge_S_2;
  }
  if (sink.play) {
    sink.play(sound);
  } else if (MusicSystem* music = MusicSystem::Instance()) {
    music->PlayBark(sound);
  }
}

}  // namespace game::Common
