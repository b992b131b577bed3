// EventRunner: the animal an event keeps on the track, taken from the pool by its template name
// (bundle game) and followed without owning it (a runner destroyed with its scene is simply gone).
//
//   EventRunner turtle{"TurtleRun"};
//   turtle.Put();     // onto the track, sending off the one already there
//   turtle.Remove();  // off the track
#pragma once

#include "engine/core/object.h"

namespace game {

class AnimalLapRun;

class EventRunner {
 public:
  explicit EventRunner(const char* templateName) : templateName_(templateName) {}

  // Takes a runner from the pool and puts it on the track, after sending off the one there.
  void Put();
  // Sends the runner off the track (nothing when there is none).
  void Remove();
  AnimalLapRun* Get() const { return run_.Get(); }

 private:
  const char* templateName_;
  engine::Weak<AnimalLapRun> run_;
};

}  // namespace game
